#include "game/screens/Scene_Splash.h"

#include "engine/assets/file_utils.h"
#include "engine/assets/texture_cache.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/actions.h"
#include "game/kit/QEL_Function.h"
#include "game/play/GameSpriteSheet.h"
#include "game/state/GlobalVariable.h"
#include "game/state/Navigation.h"

namespace {
constexpr const char* kMainTexture = "texture_zintrel.png";
}

Scene_Splash::Scene_Splash() {
    setBackKeyEnabled(true);
    // The first frame shows the first bumper image, which covers the whole
    // screen; the sheet (the background, the logo, every later screen) is
    // decoded meanwhile and taken in from the second frame on, so the window
    // shows something as soon as it can.
    preloadGameSpriteSheet();
    background_ = zen::Sprite::create();
    background_->setPosition({winSize.width * 0.5f, winSize.height * 0.5f});
    addChild(background_);

    GlobalVariable::getInstance()->loadAchieved();

    bumperIndex = bumperFirst = 1;
    bumperLast = 118;
    // An action run now would end within the first frame, before that frame
    // is drawn, and bumper image 1 would never be seen. Starting the loop on
    // the first frame shows every image for one frame.
    runAction(zen::Sequence::create(zen::DelayTime::create(0.001f),
                                    zen::CallFunc::create([this] { showMORLogo(); })));
}

Scene_Splash::~Scene_Splash() {
    zen::TextureCache::instance().removeUnusedTextures();
}

std::string Scene_Splash::getBumperName(int n) {
    const std::string digits = "000" + QEL_Function::to_string(n);
    return "bumper/pict" + digits.substr(digits.size() - 3) + ".png";
}

void Scene_Splash::takeSpriteSheet() {
    if (sheetTaken_) return;
    sheetTaken_ = true;
    loadGameSpriteSheet();
    background_->setSpriteFrame("splash_bg.png");
}

void Scene_Splash::showMORLogo() {
    if (bumperIndex > bumperFirst) takeSpriteSheet();
    zen::TextureCache& textures = zen::TextureCache::instance();
    if (bumperIndex > bumperLast) {
        textures.removeTextureForKey(getBumperName(bumperIndex - 1));
        showGamesLogo();
        return;
    }

    const std::string name = getBumperName(bumperIndex);
    // A missing image is skipped: the previous one stays up for its frame
    // instead of a placeholder flashing, and the timing is kept.
    zen::Node* stepper = this;
    if (zen::resourceExists(name)) {
        if (bumperSprite) removeChild(bumperSprite, true);
        bumperSprite = zen::Sprite::create(name);
        bumperSprite->setScale(2.0f);
        bumperSprite->setPosition({winSize.width * 0.5f, winSize.height * 0.5f});
        addChild(bumperSprite, 0);
        stepper = bumperSprite;
    }
    // At most two bumper textures are ever held: the shown one and, in a
    // removed sprite about to die, its predecessor.
    if (bumperIndex > bumperFirst) textures.removeTextureForKey(getBumperName(bumperIndex - 1));
    ++bumperIndex;
    stepper->runAction(zen::Sequence::create(zen::DelayTime::create(0.001f),
                                             zen::CallFunc::create([this] { showMORLogo(); })));
}

void Scene_Splash::showGamesLogo() {
    takeSpriteSheet();
    if (bumperSprite) bumperSprite->setVisible(false);
    zen::Sprite* logo = zen::Sprite::createWithSpriteFrameName("Zintrel.png");
    logo->setPosition({winSize.width * 0.5f, winSize.height * 0.5f});
    logo->setScale(10.0f);
    addChild(logo);
    logo->runAction(
        zen::Sequence::create(zen::ScaleTo::create(0.5f, 1.0f), zen::CallFunc::create([this] { shake(); })));
}

void Scene_Splash::shake() {
    // The layer has no opacity of its own: the fade-out is a rest of 1 s.
    runAction(zen::Sequence::create(zen::Shaky3D::create(0.5f, 1, 1, 3, false), zen::FadeOut::create(1.0f),
                                    zen::CallFunc::create([this] { loadTextures(); })));
}

void Scene_Splash::loadTextures() {
    // Usually the sprite sheet has brought the texture in already, and the
    // callback then comes at once.
    // The callback holds the layer: a load that ends after the screen has
    // gone must find it alive, and then does nothing.
    zen::Ref<Scene_Splash> self(this);
    zen::TextureCache::instance().addImageAsync(kMainTexture,
                                                [self](zen::Texture*) { self->loadTexturesFinish(); });
}

void Scene_Splash::loadTexturesFinish() {
    sceneMain();
}

void Scene_Splash::sceneMain() {
    // The back key and the end of the sequence may both ask in one frame, and
    // a second request would record the menu as a screen that was left.
    if (handedOver_ || !isRunning()) return;
    handedOver_ = true;
    takeSpriteSheet();
    Navigation::current().show(Screen::Main);
}

void Scene_Splash::onBackKey() {
    sceneMain();
}
