#pragma once
// A headless director with a running 800×480 scene and a few sprite frames of
// known sizes, so that widgets built from layouts have exact rectangles.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace zen::ui::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().setDesignResolution(800, 480);
        scene = autoreleased<Scene>();
        Director::instance().runWithScene(scene);
        addFrame("btn.png", 100, 40);
        addFrame("btn_down.png", 100, 40);
        addFrame("img.png", 64, 32);
        addFrame("row.png", 200, 50);
    }
    void TearDown() override { SpriteFrameCache::instance().clear(); }

    static void addFrame(const std::string& name, float w, float h) {
        SpriteFrameCache::instance().addSpriteFrame(
            make<SpriteFrame>(Texture::createPlaceholder(name), Rect(0, 0, w, h)), name);
    }

    HeadlessHost host;
    Scene* scene = nullptr;
};

}  // namespace zen::ui::testing
