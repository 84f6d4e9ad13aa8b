// The toast's path over time, frame by frame, and its removal.

#include "game/screens/Toast.h"

#include <gtest/gtest.h>

#include "engine/assets/file_utils.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/system_font.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/screens/Util_Dialog.h"

namespace {

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        zen::setResourceRoot(ZINTREL_RESOURCES_OUT);
        zen::SpriteFrameCache::instance().addSpriteFramesWithFile("texture_zintrel.plist");
        scene = zen::make<zen::Scene>();
        screen = zen::autoreleased<zen::Layer>();
        scene->addChild(screen);
        zen::Director::instance().runWithScene(scene.get());
        host.frames(1);
    }
    void TearDown() override {
        zen::Director::instance().reset();
        zen::SpriteFrameCache::instance().clear();
        zen::setResourceRoot("");
    }
    std::vector<Toast*> toasts() const {
        std::vector<Toast*> out;
        for (zen::Node* n : zen::Director::instance().runningScene()->children())
            if (auto* t = dynamic_cast<Toast*>(n)) out.push_back(t);
        return out;
    }

    zen::HeadlessHost host;
    zen::Ref<zen::Scene> scene;
    zen::Layer* screen = nullptr;
};

TEST_F(ToastTest, BuiltBelowTheScreenAboveTheLayerWithACentredBlackLabel) {
    Util_Dialog::showToast("Achievement unlocked", 2.0f);
    ASSERT_EQ(toasts().size(), 1u);
    Toast* t = toasts()[0];
    EXPECT_EQ(t->localZOrder(), 1);
    EXPECT_EQ(scene->children().back(), t);  // drawn over the screen
    EXPECT_FALSE(t->isTouchEnabled());
    EXPECT_EQ(t->text, "Achievement unlocked");
    EXPECT_FLOAT_EQ(t->duration, 2.0f);
    EXPECT_EQ(t->box->position(), zen::Vec2(400, -100));
    EXPECT_EQ(t->box->opacity(), 200);
    EXPECT_FALSE(t->box->isPlaceholder());
    const zen::Size box = t->box->contentSize();
    ASSERT_GT(box.width, 0.0f);
    EXPECT_EQ(t->label->parent(), t->box);
    EXPECT_EQ(t->label->position(), zen::Vec2(box.width * 0.5f, box.height * 0.5f));
    EXPECT_EQ(t->label->getString(), "Achievement unlocked");
    EXPECT_EQ(t->label->fontName(), "");
    EXPECT_FLOAT_EQ(t->label->fontSize(), 16.0f);
    EXPECT_EQ(t->label->color(), (zen::Color3B{0, 0, 0}));
    // The platform's default font is a real face, not boxes.
    if (!zen::findDefaultFontFile().empty()) {
        EXPECT_FALSE(t->label->font()->isPlaceholder());
    }
}

// A 2 s toast: 15 frames up, 60 resting, 15 down and gone with the last.
TEST_F(ToastTest, RisesRestsSinksAndLeavesFrameExactly) {
    Util_Dialog::showToast("hi", 2.0f);
    zen::Ref<Toast> t(toasts().at(0));
    zen::Sprite* box = t->box;
    host.frames(8);
    EXPECT_GT(box->position().y, -100.0f);
    EXPECT_LT(box->position().y, 50.0f);
    host.frames(7);
    EXPECT_FLOAT_EQ(box->position().y, 50.0f);
    EXPECT_FLOAT_EQ(box->position().x, 400.0f);
    host.frames(60);
    EXPECT_FLOAT_EQ(box->position().y, 50.0f);
    host.frames(1);
    EXPECT_LT(box->position().y, 50.0f);
    host.frames(13);
    EXPECT_GT(box->position().y, -100.0f);
    EXPECT_EQ(t->parent(), scene.get());
    host.frames(1);  // the sink ends and the toast leaves in the same frame
    EXPECT_FLOAT_EQ(box->position().y, -100.0f);
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(box->numberOfRunningActions(), 0u);
}

TEST_F(ToastTest, TwoToastsOverlapAndEachRunsItsOwnPhases) {
    Util_Dialog::showToast("one", 1.0f);
    host.frames(10);
    Util_Dialog::showToast("", 1.0f);
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toasts()[1]->label->getString(), "");
    host.frames(50);  // the first: 0.5 + 1 + 0.5 s = 60 frames after its start
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->text, "");
    host.frames(10);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ToastTest, LeavesWithItsScene) {
    Util_Dialog::showToast("bye", 3.0f);
    zen::Ref<Toast> t(toasts().at(0));
    zen::Director::instance().replaceScene(zen::autoreleased<zen::Scene>());
    host.frames(1);
    EXPECT_FALSE(t->isRunning());
    host.frames(200);
    EXPECT_EQ(t->parent(), scene.get());  // the old scene still holds it, frozen
}

}  // namespace
