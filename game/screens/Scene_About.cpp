#include "game/screens/Scene_About.h"

#include <functional>
#include <string>

#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/actions.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/state/GlobalVariable.h"
#include "game/state/Navigation.h"
#include "game/state/Util_SoundManager.h"

namespace {

constexpr zen::Color3B kTextColor{32, 32, 53};

// Every card element: fade in 0.5 s, stay 2 s, fade out 0.5 s, then `then`.
zen::Sequence* fadeSequence(std::function<void()> then = {}) {
    if (!then)
        return zen::Sequence::create(zen::FadeIn::create(0.5f), zen::DelayTime::create(2.0f),
                                     zen::FadeOut::create(0.5f));
    return zen::Sequence::create(zen::FadeIn::create(0.5f), zen::DelayTime::create(2.0f),
                                 zen::FadeOut::create(0.5f), zen::CallFunc::create(std::move(then)));
}

}  // namespace

Scene_About::Scene_About() {
    setBackKeyEnabled(true);
    screenSize = winSize;
    const float w = screenSize.width, h = screenSize.height;

    zen::Sprite* background = zen::Sprite::createWithSpriteFrameName("about_bg.png");
    background->setPosition({w * 0.5f, h * 0.5f});
    addChild(background);

    backButton = QEL_ClickSprite::createWithSpriteFrameName("about_back.png");
    backButton->setPosition({w - backButton->contentSize().width * 0.5f, h - 40.0f});
    addClickedSprite(backButton);
    backButton->delegate = this;

    showMORLogo();
}

Scene_About::~Scene_About() = default;

void Scene_About::showMORLogo() {
    const float w = screenSize.width, h = screenSize.height;
    zen::Sprite* logo = zen::Sprite::createWithSpriteFrameName("MORLogo.png");
    logo->setPosition({w * 0.5f, h / 3.0f + 20.0f});
    logo->setScale(0.5f);
    logo->setOpacity(0);
    addChild(logo);
    // A finished pass leaves nothing behind: the logo goes once it has faded.
    logo->runAction(
        zen::Sequence::create(fadeSequence([this] { showMORPresent(); }),
                              zen::CallFunc::createWithNode([](zen::Node* n) { n->removeFromParent(); })));
}

void Scene_About::showMORPresent() {
    const float w = screenSize.width, h = screenSize.height;
    const std::string& font = GlobalVariable::getInstance()->textFont;
    // The labels of the previous pass have faded out; new ones take over.
    if (titleLabel) titleLabel->removeFromParent();
    if (subLabel) subLabel->removeFromParent();

    titleLabel = zen::LabelTTF::create("the Vantro Games", font, 30);
    titleLabel->setPosition({w * 0.5f, h * 0.5f - 10.0f});
    titleLabel->setColor(kTextColor);
    titleLabel->setOpacity(0);
    titleLabel->runAction(fadeSequence());
    addChild(titleLabel);

    subLabel = zen::LabelTTF::create("Present", font, 20);
    subLabel->setPosition({w * 0.5f, titleLabel->position().y - 50.0f});
    subLabel->setColor(kTextColor);
    subLabel->setOpacity(0);
    subLabel->runAction(fadeSequence([this] { showGameVersion(); }));
    addChild(subLabel);
}

void Scene_About::showCard(const char* title, const char* sub, Step next) {
    titleLabel->setString(title);
    subLabel->setString(sub);
    titleLabel->runAction(fadeSequence());
    subLabel->runAction(fadeSequence([this, next] { (this->*next)(); }));
}

void Scene_About::showGameVersion() {
    showCard("Zintrel", "1.2.0.0", &Scene_About::showProducer);
}
void Scene_About::showProducer() {
    showCard("Producer", "Arsa Wiradana", &Scene_About::showProgrammer);
}
void Scene_About::showProgrammer() {
    showCard("Programmer", "Bima Santosa\nLaras Pitaloka", &Scene_About::showArtist);
}
void Scene_About::showArtist() {
    showCard("Artist", "Citra Andini", &Scene_About::showSoundEngineer);
}
void Scene_About::showSoundEngineer() {
    showCard("Sound Engineer", "Dharma Putra", &Scene_About::showOther);
}

void Scene_About::showOther() {
    // Five lines hang mostly below the label's position.
    subLabel->setAnchorPoint({0.5f, 0.8f});
    showCard("Other", "Eka Mahendra\nFajar Nugraha\nGita Lestari\nHendra Kurnia\nIndah Permata",
             &Scene_About::showMORLogo);
}

void Scene_About::clickSpriteClicked(QEL_ClickSprite* sprite) {
    Util_SoundManager::getInstance()->playClickSound();
    if (sprite == backButton) onBackKey();
}

void Scene_About::onBackKey() {
    Navigation::current().back();
}
