#pragma once
// A fresh director with a running scene, stepped at the game's 1/30 s.

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace zen::testing {

inline constexpr float kDt = 1.0f / 30.0f;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().setDesignResolution(800, 480);
        scene = autoreleased<Scene>();
        director().runWithScene(scene);
    }
    void TearDown() override { director().reset(); }

    static Director& director() { return Director::instance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().stepFrame(kDt);
    }
    // Frame number (1-based) of the frame now being run.
    static int frame() { return static_cast<int>(director().frameCount()) + 1; }

    Scene* scene = nullptr;
};

}  // namespace zen::testing
