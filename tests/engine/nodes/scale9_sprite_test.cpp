#include "engine/nodes/scale9_sprite.h"

#include "engine/base/autorelease_pool.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

using test::AssetTest;

class Scale9SpriteTest : public AssetTest {
protected:
    void TearDown() override {
        AutoreleasePool::current().drain();
        AssetTest::TearDown();
    }
    SpriteFrame* frame(const Rect& rect, bool rotated = false) {
        auto f = make<SpriteFrame>(Texture::createPlaceholder("t"), rect, rotated);
        SpriteFrameCache::instance().addSpriteFrame(f, "box.png");
        return f.get();
    }
};

TEST_F(Scale9SpriteTest, DefaultCapsAreAThirdAndOnlyTheMiddleStretches) {
    frame(Rect(0, 0, 30, 12));
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrameName("box.png");
    EXPECT_STREQ(s->typeName(), "Scale9Sprite");
    EXPECT_EQ(s->spriteFrameName(), "box.png");
    // Without given insets each cap is a third of the frame: 30 / 3 = 10 and 12 / 3 = 4.
    EXPECT_EQ(s->capInsets(), (EdgeInsets{10, 4, 10, 4}));
    EXPECT_EQ(s->contentSize(), Size(30, 12));
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));

    s->setPreferredSize(Size(100, 40));
    const auto& sl = s->slices();
    EXPECT_EQ(sl[Scale9Sprite::TopLeft].source, Rect(0, 0, 10, 4));
    EXPECT_EQ(sl[Scale9Sprite::TopLeft].dest, Rect(0, 36, 10, 4));
    EXPECT_EQ(sl[Scale9Sprite::Centre].source, Rect(10, 4, 10, 4));
    // The middle takes what the caps leave: 100 - 10 - 10 = 80 and 40 - 4 - 4 = 32.
    EXPECT_EQ(sl[Scale9Sprite::Centre].dest, Rect(10, 4, 80, 32));
    EXPECT_EQ(sl[Scale9Sprite::BottomRight].source, Rect(20, 8, 10, 4));
    EXPECT_EQ(sl[Scale9Sprite::BottomRight].dest, Rect(90, 0, 10, 4));
}

TEST_F(Scale9SpriteTest, CapsShrinkWhenTheBoxIsSmallerThanThey) {
    frame(Rect(4, 8, 20, 20));
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrameName("box.png", EdgeInsets{5, 5, 15, 5});
    s->setContentSize(Size(10, 40));
    const auto& sl = s->slices();
    // The side caps need 5 + 15 = 20 but only 10 is there, so both are halved, to 2.5 and 7.5. The
    // height has room: 40 - 5 - 5 = 30.
    EXPECT_EQ(sl[Scale9Sprite::Left].dest, Rect(0, 5, 2.5f, 30));
    EXPECT_EQ(sl[Scale9Sprite::Centre].dest.size.width, 0.0f);
    EXPECT_EQ(sl[Scale9Sprite::Right].dest, Rect(2.5f, 5, 7.5f, 30));
    EXPECT_EQ(sl[Scale9Sprite::Right].source, Rect(4 + 5, 8 + 5, 15, 10));  // the sheet's origin is added
}

TEST_F(Scale9SpriteTest, RotatedFramesCutTheStoredRegion) {
    // Shown 30 x 12, stored turned at (0,0) as 12 x 30.
    frame(Rect(0, 0, 30, 12), true);
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrameName("box.png");
    const auto& sl = s->slices();
    // The shown top-left corner is the stored region's top-right.
    EXPECT_EQ(sl[Scale9Sprite::TopLeft].source, Rect(8, 0, 4, 10));
    // The shown bottom-right corner is the stored region's bottom-left, so y is 30 - 10 = 20.
    EXPECT_EQ(sl[Scale9Sprite::BottomRight].source, Rect(0, 20, 4, 10));
    EXPECT_TRUE(s->isRotated());
}

}  // namespace
}  // namespace zen
