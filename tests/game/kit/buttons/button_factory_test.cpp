// The factory's products: their class, place, delegate and registration,
// and which link each one opens.

#include "game/kit/QEL_ButtonFactory.h"

#include <functional>

#include "game/kit/QEL_LinkButtons.h"
#include "game/kit/QEL_ShareButtons.h"
#include "tests/game/kit/buttons/buttons_fixture.h"

namespace {

using buttons_test::ButtonsTest;
using F = QEL_ButtonFactory;
using Texts = std::vector<std::string>;

constexpr const char* kFrame = "button_moregames.png";
constexpr const char* kFile = "bumper/pict001.png";

class ButtonFactory : public ButtonsTest {
protected:
    void SetUp() override {
        ButtonsTest::SetUp();
        QEL_ApplicationVariable& v = *QEL_ApplicationVariable::getInstance();
        v.rateUsUrl = "rate";
        v.facebookPageUrl = "fbpage";
        v.twitterPageUrl = "twpage";
        v.moreGamesUrl = "more";
    }
};

struct Product {
    const char* name;
    std::function<QEL_ClickSprite*(QEL_ParentLayer*, QEL_ClickSpriteDelegate*, zen::Vec2)> make;
    const char* type;
    std::string sends;  // "" when the screen hears the click instead
};

std::vector<Product> products(SocialDelegate* social) {
    auto url = [](const char* u) { return std::string(R"({"action":"open_url","url":")") + u + "\"}"; };
    return {
        {"clicked frame",
         [](auto l, auto d, auto p) { return F::createClickedSpriteWithSpriteFrameName(kFrame, l, d, p); },
         "QEL_ClickSprite", ""},
        {"clicked file",
         [](auto l, auto d, auto p) { return F::createClickedSpriteWithFile(kFile, l, d, p); },
         "QEL_ClickSprite", ""},
        {"clicked nine-slice",
         [](auto l, auto d, auto p) {
             return F::createClickedSpriteWithScale9Sprite("toast_box.png", l, d, p, {120, 60});
         },
         "QEL_ClickSprite", ""},
        {"open url",
         [](auto l, auto d, auto p) {
             return F::createOpenUrlButtonWithSpriteFrameName(kFrame, l, d, p, "given");
         },
         "QEL_OpenUrlButton", url("given")},
        {"open url file",
         [](auto l, auto d, auto p) { return F::createOpenUrlButtonWithFile(kFile, l, d, p, "given"); },
         "QEL_OpenUrlButton", url("given")},
        {"rate us",
         [](auto l, auto d, auto p) { return F::createRateUseButtonWithSpriteFrameName(kFrame, l, d, p); },
         "QEL_OpenUrlButton", url("rate")},
        {"rate us file",
         [](auto l, auto d, auto p) { return F::createRateUseButtonWithFile(kFile, l, d, p); },
         "QEL_OpenUrlButton", url("rate")},
        {"facebook page",
         [](auto l, auto d, auto p) {
             return F::createFacebookPageButtonWithSpriteFrameName(kFrame, l, d, p);
         },
         "QEL_OpenUrlButton", url("fbpage")},
        {"facebook page file",
         [](auto l, auto d, auto p) { return F::createFacebookPageButtonWithFile(kFile, l, d, p); },
         "QEL_OpenUrlButton", url("fbpage")},
        {"twitter page",
         [](auto l, auto d, auto p) {
             return F::createTwitterPageButtonWithSpriteFrameName(kFrame, l, d, p);
         },
         "QEL_OpenUrlButton", url("twpage")},
        {"twitter page file",
         [](auto l, auto d, auto p) { return F::createTwitterPageButtonWithFile(kFile, l, d, p); },
         "QEL_OpenUrlButton", url("twpage")},
        {"more games",
         [](auto l, auto d, auto p) { return F::createMoreGamesButtonWithSpriteFrameName(kFrame, l, d, p); },
         "QEL_OpenUrlButton", url("more")},
        {"more games file",
         [](auto l, auto d, auto p) { return F::createMoreGamesButtonWithFile(kFile, l, d, p); },
         "QEL_OpenUrlButton", url("more")},
        {"rate me",
         [](auto l, auto d, auto p) { return F::createRateMeButtonWithSpriteFrameName(kFrame, l, d, p); },
         "QEL_RateMeButton", url("")},
        {"rate me file", [](auto l, auto d, auto p) { return F::createRateMeButtonWithFile(kFile, l, d, p); },
         "QEL_RateMeButton", url("")},
        {"facebook share",
         [social](auto l, auto d, auto p) {
             return F::createFacebookShareButtonWithSpriteFrameName(kFrame, l, d, social, p, "fm");
         },
         "QEL_FacebookShareButton",
         R"({"action":"share_facebook","message":"fm","name":"","desc":"","caption":"","url":"","picture_url":""})"},
        {"facebook share file",
         [social](auto l, auto d, auto p) {
             return F::createFacebookShareButtonWithFile(kFile, l, d, social, p, "fm");
         },
         "QEL_FacebookShareButton",
         R"({"action":"share_facebook","message":"fm","name":"","desc":"","caption":"","url":"","picture_url":""})"},
        {"twitter share",
         [social](auto l, auto d, auto p) {
             return F::createTwitterShareButtonWithSpriteFrameName(kFrame, l, d, social, p, "tm");
         },
         "QEL_TwitterShareButton", R"({"action":"share_twitter","message":"tm # "})"},
        {"twitter share file",
         [social](auto l, auto d, auto p) {
             return F::createTwitterShareButtonWithFile(kFile, l, d, social, p, "tm");
         },
         "QEL_TwitterShareButton", R"({"action":"share_twitter","message":"tm # "})"},
    };
}

bool isShare(const Product& p) {
    return std::string(p.type).find("Share") != std::string::npos;
}

// Each product is placed, registered and clickable through the layer, and
// sends its own message (share buttons also tell the screen).
TEST_F(ButtonFactory, EveryProductIsPlacedRegisteredAndSendsItsLink) {
    bridge_test::RecordingSocial social;
    for (const Product& p : products(&social)) {
        SCOPED_TRACE(p.name);
        side.clearCalls();
        screen->clicks.clear();
        QEL_ClickSprite* b = p.make(screen, screen, {300, 240});
        ASSERT_NE(b, nullptr);
        EXPECT_STREQ(b->typeName(), p.type);
        EXPECT_EQ(b->position(), zen::Vec2(300, 240));
        EXPECT_EQ(b->delegate, screen);
        EXPECT_EQ(b->parent(), screen);
        EXPECT_GT(b->contentSize().width, 0.0f);

        press({300, 240});
        const bool screenHears = p.sends.empty() || isShare(p);
        EXPECT_EQ(screen->clicks.size(), screenHears ? 1u : 0u);
        EXPECT_EQ(sent(), p.sends.empty() ? Texts{} : Texts{p.sends});
        screen->removeClickedSprite(b, true);
    }
}

TEST_F(ButtonFactory, WithoutALayerTheProductHangsNowhere) {
    bridge_test::RecordingSocial social;
    for (const Product& p : products(&social)) {
        SCOPED_TRACE(p.name);
        QEL_ClickSprite* b = p.make(nullptr, screen, {10, 20});
        EXPECT_EQ(b->parent(), nullptr);
        EXPECT_EQ(b->position(), zen::Vec2(10, 20));
    }
    press({10, 20});
    EXPECT_TRUE(sent().empty());
}

TEST_F(ButtonFactory, PageButtonsKeepTheirLinkRateMeReadsItAtThePress) {
    QEL_ApplicationVariable& v = *QEL_ApplicationVariable::getInstance();
    v.googlePlayUrl = "store-then";
    F::createFacebookPageButtonWithSpriteFrameName(kFrame, screen, screen, {200, 200});
    F::createRateMeButtonWithSpriteFrameName(kFrame, screen, screen, {500, 200});
    v.facebookPageUrl = "changed";
    v.googlePlayUrl = "store-now";
    press({200, 200});
    press({500, 200});
    EXPECT_EQ(sent(), (Texts{R"({"action":"open_url","url":"fbpage"})",
                             R"({"action":"open_url","url":"store-now"})"}));
}

TEST_F(ButtonFactory, NineSliceProductTakesTheSize) {
    QEL_ClickSprite* b =
        F::createClickedSpriteWithScale9Sprite("toast_box.png", screen, screen, {0, 0}, {120, 60});
    EXPECT_EQ(b->contentSize(), zen::Size(120, 60));
    ASSERT_NE(b->scale9Sprite, nullptr);
}

}  // namespace
