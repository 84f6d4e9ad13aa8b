// What the link and share buttons send when their press animation ends,
// whether the screen hears the click, and where the share answer goes.

#include "game/kit/QEL_LinkButtons.h"

#include "game/kit/QEL_ShareButtons.h"
#include "tests/game/kit/buttons/buttons_fixture.h"

namespace {

using buttons_test::ButtonsTest;
using Texts = std::vector<std::string>;

class LinkButtons : public ButtonsTest {
protected:
    template <class Button>
    Button* put(Button* b) {
        b->setContentSize({100, 50});
        b->setPosition({200, 200});
        b->delegate = screen;
        screen->addClickedSprite(b);
        return b;
    }
    void fillShareSettings() {
        QEL_ApplicationVariable& v = *QEL_ApplicationVariable::getInstance();
        v.appName = "Zn";
        v.appDescription = "D";
        v.shareUrl = "L";
        v.pictureUrl = "P";
        v.twitterHashtag = "tag";
    }
};

TEST_F(LinkButtons, OpenUrlSendsItsLinkWhenThePressEndsAndTellsNobody) {
    put(QEL_OpenUrlButton::create())->setUrl("https://example.com/a");
    host.tap({200, 200});
    host.frames(5);
    EXPECT_TRUE(sent().empty());
    host.frames(1);
    EXPECT_EQ(sent(), (Texts{R"({"action":"open_url","url":"https://example.com/a"})"}));
    EXPECT_TRUE(screen->clicks.empty());
}

TEST_F(LinkButtons, RateMeOpensTheStorePageSetAtThePress) {
    QEL_ApplicationVariable::getInstance()->googlePlayUrl = "old";
    put(QEL_RateMeButton::create());
    QEL_ApplicationVariable::getInstance()->googlePlayUrl = "S";
    press({200, 200});
    EXPECT_EQ(sent(), (Texts{R"({"action":"open_url","url":"S"})"}));
    EXPECT_TRUE(screen->clicks.empty());
}

TEST_F(LinkButtons, FacebookShareTellsTheScreenFirstThenSharesWithDescBeforeCaption) {
    fillShareSettings();
    bridge_test::RecordingSocial social;
    QEL_FacebookShareButton* b = put(QEL_FacebookShareButton::create());
    b->socialDelegate = &social;
    b->setMessage("m");
    press({200, 200});
    ASSERT_EQ(screen->clicks.size(), 1u);
    EXPECT_EQ(screen->callsAtClick[0], 0u);
    EXPECT_EQ(sent(), (Texts{R"({"action":"share_facebook","message":"m","name":"Zn","desc":"D",)"
                             R"("caption":"Zn","url":"L","picture_url":"P"})"}));

    // The share's answer comes back through the request slot.
    platform::ScriptedPlatform::answerStandard(1, "shared", "x");
    host.frames(1);
    EXPECT_EQ(social.calls, (Texts{"socialSuccessed(shared,,0)"}));
}

TEST_F(LinkButtons, TwitterShareJoinsMessageHashtagAndLinkSetInTheClickHandler) {
    fillShareSettings();
    bridge_test::RecordingSocial social;
    // The screen may set the text when it hears the click: the share sends it.
    struct Setter final : QEL_ClickSpriteDelegate {
        void clickSpriteClicked(QEL_ClickSprite* sprite) override {
            static_cast<QEL_TwitterShareButton*>(sprite)->setMessage("hi");
        }
    } setter;
    QEL_TwitterShareButton* b = put(QEL_TwitterShareButton::create());
    b->socialDelegate = &social;
    b->setMessage("old");
    b->delegate = &setter;
    press({200, 200});
    EXPECT_EQ(sent(), (Texts{R"({"action":"share_twitter","message":"hi #tag L"})"}));
    platform::ScriptedPlatform::answerStandard(0, "no", "");
    host.frames(1);
    EXPECT_EQ(social.calls, (Texts{"socialFailed(no,,0)"}));
}

TEST_F(LinkButtons, EmptySettingsSendEmptyValues) {
    put(QEL_RateMeButton::create());
    press({200, 200});
    put(QEL_TwitterShareButton::create())->setPosition({500, 200});
    press({500, 200});
    EXPECT_EQ(sent(),
              (Texts{R"({"action":"open_url","url":""})", R"({"action":"share_twitter","message":" # "})"}));
}

TEST_F(LinkButtons, CreatorsStoreTheirValuesAndTheImage) {
    bridge_test::RecordingSocial social;
    QEL_OpenUrlButton* open = QEL_OpenUrlButton::createWithSpriteFrameName("button_moregames.png", "U");
    QEL_TwitterShareButton* tw =
        QEL_TwitterShareButton::createWithSpriteFrameName("button_twitter_.png", "M", &social);
    QEL_FacebookShareButton* fb =
        QEL_FacebookShareButton::createWithSpriteFrameName("button_facebook_.png", &social);
    EXPECT_EQ(open->url, "U");
    EXPECT_EQ(tw->message, "M");
    EXPECT_EQ(tw->socialDelegate, &social);
    EXPECT_EQ(fb->socialDelegate, &social);
    EXPECT_TRUE(fb->message.empty());
    for (QEL_ClickSprite* s : {static_cast<QEL_ClickSprite*>(open), static_cast<QEL_ClickSprite*>(tw),
                               static_cast<QEL_ClickSprite*>(fb)}) {
        EXPECT_GT(s->contentSize().width, 0.0f);
        EXPECT_FALSE(s->isPlaceholder());
    }
}

}  // namespace
