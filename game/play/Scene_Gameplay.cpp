#include "game/play/Scene_Gameplay.h"

#include "build_settings.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/actions.h"
#include "game/kit/QEL_Function.h"
#include "game/kit/QEL_Function_Messages.h"
#include "game/play/Column.h"
#include "game/play/SlideLayer.h"
#include "game/play/TapLayer.h"
#include "game/state/GlobalVariable.h"
#include "game/state/Navigation.h"
#include "game/state/Util_SoundManager.h"

namespace {

constexpr float kTextInterval = 3.0f;
constexpr float kSwapAnimationTime = 0.4f;
constexpr const char* kGoalAchieved = "Goal Achieved";

zen::Sprite* frameSprite(const char* frame, zen::Vec2 at) {
    zen::Sprite* s = zen::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(at);
    return s;
}

// An effect that waits, hidden, for its moment (which starts it with
// resetSystem()). It does not emit meanwhile: what it emitted could never
// be seen, since the start clears it.
zen::ParticleSystem* hiddenParticles(const char* file) {
    zen::ParticleSystem* p = zen::ParticleSystem::create(file);
    p->setVisible(false);
    p->stopSystem();
    return p;
}

// random(0, 5) gives 5 for its largest draws; that joins the last level.
std::int32_t drawLevel() {
    const int drawn = QEL_Function::random(0, 5);
    return drawn > 4 ? 4 : drawn;
}

}  // namespace

Scene_Gameplay::Scene_Gameplay() {
    setBackKeyEnabled(true);
    const float w = winSize.width;
    const float h = winSize.height;
    GlobalVariable* state = GlobalVariable::getInstance();

    background = frameSprite("gameplay_bg.png", {w / 2, h / 2});
    addChild(background);
    boxSprite = frameSprite("gameplay_boxanimation.png", {w / 2, 40});
    addChild(boxSprite);
    circle = frameSprite("gameplay_circle.png", {w / 2, h / 2});
    addChild(circle);
    const zen::Vec2 c = circle->position();
    logoWord1 = frameSprite("gameplay_zin.png", {c.x, c.y + 90});
    addChild(logoWord1);
    logoWord2 =
        frameSprite("gameplay_trel.png", {logoWord1->position().x + 20, logoWord1->position().y - 40});
    addChild(logoWord2);
    roundScoreLabel = zen::LabelBMFont::create("0", state->scoreFont);
    roundScoreLabel->setPosition(c.x, c.y - 20);
    addChild(roundScoreLabel, 1);
    distractionLabel = zen::LabelBMFont::create("", state->wordFont, 250.0f, zen::TextAlign::Center);
    distractionLabel->setPosition(c.x, 90);
    addChild(distractionLabel);
    distractionLabel->setString(state->getRandomString());

    slideLayer1 = zen::autoreleased<SlideLayer>();
    tapLayer1 = zen::autoreleased<TapLayer>();
    slideLayer2 = zen::autoreleased<SlideLayer>();
    tapLayer2 = zen::autoreleased<TapLayer>();
    slideLayer1->delegate = this;
    tapLayer1->delegate = this;
    slideLayer2->delegate = this;
    tapLayer2->delegate = this;
    slideLayer1->setPosition(0, 0);
    tapLayer1->setPosition(w - kColumnWidth, 0);
    slideLayer2->setPosition(0, 0);
    tapLayer2->setPosition(w - kColumnWidth, 0);
    addChild(slideLayer1);
    addChild(tapLayer1);
    addChild(slideLayer2);
    addChild(tapLayer2);
    hideColumns();

    levelIntervals = {10.0f, 8.0f, 6.0f, 4.0f, 2.0f};

    for (auto& spark : scoreParticles) {
        spark = hiddenParticles("particle/particle_score.plist");
        addChild(spark);
    }
    scoreAddedParticle = hiddenParticles("particle/particle_score_added.plist");
    addChild(scoreAddedParticle);

    level = 0;
    Util_SoundManager::getInstance()->playSpeedMusic(0);
    swapTimer = levelIntervals[static_cast<std::size_t>(level)];
    Util_SoundManager::getInstance()->playGameStartSound();

    logo1Show();

    score = 0;
    displayedScore = 0;
    isCounting = false;
    boxTimer = 0.0f;
    textTimer = kTextInterval;

    scheduleUpdate();

    swapParticleLeft = hiddenParticles("particle/particle_swap1.plist");
    addChild(swapParticleLeft);
    swapParticleRight = hiddenParticles("particle/particle_swap2.plist");
    addChild(swapParticleRight);
}

void Scene_Gameplay::hideColumns() {
    slideLayer1->setVisible(false);
    tapLayer1->setVisible(false);
    slideLayer2->setVisible(false);
    tapLayer2->setVisible(false);
}

// --- Intro ------------------------------------------------------------------

void Scene_Gameplay::logo1Show() {
    logoWord2->setVisible(false);
    const float x = logoWord1->position().x;
    logoWord1->setPosition(x, winSize.height + 200);
    logoWord1->runAction(zen::Sequence::create(
        zen::EaseBackOut::create(zen::MoveTo::create(0.3f, {x, circle->position().y + 90})),
        zen::CallFunc::create([this] { logo1Finish(); })));
}

void Scene_Gameplay::logo1Finish() {
    logo2Show();
}

void Scene_Gameplay::logo2Show() {
    logoWord2->setScale(10.0f);
    logoWord2->setVisible(true);
    logoWord2->runAction(zen::Sequence::create(zen::ScaleTo::create(0.4f, 1.0f),
                                               zen::CallFunc::create([this] { logo2Finish(); })));
}

void Scene_Gameplay::logo2Finish() {
    shockScene();
    startGame(1);
}

void Scene_Gameplay::shockScene() {
    runAction(zen::Sequence::create(zen::ScaleTo::create(0.1f, 1.1f),
                                    zen::EaseBackOut::create(zen::ScaleTo::create(0.1f, 1.0f))));
}

// --- Columns ----------------------------------------------------------------

void Scene_Gameplay::startGame(int mode) {
    switch (mode) {
        case 1:
            slideLayer1->setVisible(true);
            tapLayer1->setVisible(true);
            tapLayer1->startGame(false);
            slideLayer1->startGame(false);
            break;
        case 2:
            slideLayer1->setVisible(true);
            slideLayer2->setVisible(true);
            slideLayer1->startGame(false);
            slideLayer2->startGame(false);
            break;
        case 3:
            tapLayer1->setVisible(true);
            tapLayer2->setVisible(true);
            tapLayer1->startGame(false);
            tapLayer2->startGame(false);
            break;
        default:
            break;
    }
}

void Scene_Gameplay::stopGame() {
    tapLayer1->stopGame();
    slideLayer1->stopGame();
    tapLayer2->stopGame();
    slideLayer2->stopGame();
}

// --- Swap -------------------------------------------------------------------

void Scene_Gameplay::swap() {
    stopGame();
    hideColumns();
    level = drawLevel();
    Util_SoundManager::getInstance()->playSpeedMusic(drawLevel());
    swapTimer = levelIntervals[static_cast<std::size_t>(level)];
    swapAnimationStart();
}

void Scene_Gameplay::swapAnimationStart() {
    const float h = winSize.height;
    swapParticleLeft->resetSystem();
    swapParticleLeft->setPosition(kColumnWidth / 2, h / 2);
    swapParticleLeft->setVisible(true);
    swapParticleLeft->runAction(
        zen::Sequence::create(zen::DelayTime::create(kSwapAnimationTime),
                              zen::CallFunc::createWithNode([this](zen::Node* n) { removeParticle(n); }),
                              zen::CallFunc::create([this] { swapAnimationFinish(); })));

    swapParticleRight->resetSystem();
    swapParticleRight->setPosition(winSize.width - kColumnWidth / 2, h / 2);
    swapParticleRight->setVisible(true);
    swapParticleRight->runAction(
        zen::Sequence::create(zen::DelayTime::create(kSwapAnimationTime),
                              zen::CallFunc::createWithNode([this](zen::Node* n) { removeParticle(n); })));

    for (zen::Sprite* word : {logoWord1, logoWord2}) {
        word->runAction(zen::Repeat::create(
            zen::Sequence::create(zen::ScaleTo::create(0.1f, 3.0f), zen::ScaleTo::create(0.1f, 1.0f)), 2));
    }
}

void Scene_Gameplay::swapAnimationFinish() {
    const int r = QEL_Function::random(1, 20);
    int mode = 1;
    if (r <= 4) {
        const zen::Vec2 slidePosition = slideLayer1->position();
        slideLayer1->setPosition(tapLayer1->position());
        tapLayer1->setPosition(slidePosition);
        slideLayer1->setVisible(true);
        tapLayer1->setVisible(true);
        mode = 1;
    } else if (r <= 14) {
        slideLayer2->setPosition(tapLayer1->position());
        slideLayer1->setVisible(true);
        slideLayer2->setVisible(true);
        mode = 2;
    } else {
        tapLayer2->setPosition(slideLayer1->position());
        tapLayer1->setVisible(true);
        tapLayer2->setVisible(true);
        mode = 3;
    }
    startGame(mode);
}

// --- Score ------------------------------------------------------------------

void Scene_Gameplay::gameplayAddScore(zen::Point point, long points) {
    Util_SoundManager::getInstance()->playZapSound();
    score += points;

    zen::ParticleSystem* spark = scoreParticles[nextScoreParticle];
    spark->resetSystem();
    spark->setPosition(point);
    spark->setVisible(true);
    nextScoreParticle = (nextScoreParticle + 1) % kScoreSparks;
    spark->runAction(
        zen::Sequence::create(zen::MoveTo::create(0.5f, roundScoreLabel->position()),
                              zen::CallFunc::createWithNode([this](zen::Node* n) { removeParticle(n); }),
                              zen::CallFunc::create([this] { scoreAnimationStart(); })));

    GlobalVariable* state = GlobalVariable::getInstance();
    const int unlocked = state->isGetAchievement(static_cast<int>(score), true);
    if (unlocked >= 0) {
        state->saveAchievement();
        submitAchievement(*state->achievements[static_cast<std::size_t>(unlocked)]);
    }
}

void Scene_Gameplay::scoreAnimationStart() {
    countUpTime = 1.0f;
    isCounting = true;
    scoreAddedParticle->resetSystem();
    scoreAddedParticle->setPosition(roundScoreLabel->position());
    scoreAddedParticle->setVisible(true);
    scoreAddedParticle->runAction(
        zen::Sequence::create(zen::DelayTime::create(0.4f),
                              zen::CallFunc::createWithNode([this](zen::Node* n) { removeParticle(n); })));
}

void Scene_Gameplay::removeParticle(zen::Node* node) {
    node->setVisible(false);
    // Hidden, its particles are never seen again: the next use starts it
    // afresh. A continuous effect (the score spark) would otherwise emit
    // unseen for the rest of the round.
    if (auto* system = dynamic_cast<zen::ParticleSystem*>(node)) system->stopSystem();
}

// --- End of the round -------------------------------------------------------

void Scene_Gameplay::gameplayFailed() {
    fail();
}

void Scene_Gameplay::fail() {
    Util_SoundManager::getInstance()->stopAllSoundAndMusic();
    stopGame();
    zen::ParticleSystem* explosion = zen::ParticleSystem::create("particle/particle_explosion.plist");
    explosion->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(explosion);
    explosion->runAction(
        zen::Sequence::create(zen::DelayTime::create(0.5f),
                              zen::CallFunc::createWithNode([this](zen::Node* n) { removeParticle(n); }),
                              zen::CallFunc::create([this] { failAnimationFinish(); })));
}

void Scene_Gameplay::failAnimationFinish() {
    qel::sendAction(qel::message::roundLeaderboard(zintrel::build::kLeaderboardId, score));
    Navigation::current().showGameOver(static_cast<std::int32_t>(score));
}

// --- Per frame --------------------------------------------------------------

void Scene_Gameplay::update(float dt) {
    countUp(dt);
    runSwapClock(dt);
    climbBox(dt);
    changeDistraction(dt);
}

void Scene_Gameplay::countUp(float dt) {
    if (!isCounting) return;
    countUpTime -= dt;
    const float f = 1.0f - countUpTime;
    const int gap = static_cast<int>(score - displayedScore);
    displayedScore += static_cast<std::int32_t>(f * static_cast<float>(gap));
    if (displayedScore > score) {
        displayedScore = static_cast<std::int32_t>(score);
        isCounting = false;
    }
    roundScoreLabel->setString(QEL_Function::to_string(displayedScore));
}

void Scene_Gameplay::runSwapClock(float dt) {
    if (swapTimer > 0.0f) {
        swapTimer -= dt;
        if (swapTimer < 0.0f) swap();
    }
}

void Scene_Gameplay::climbBox(float dt) {
    boxTimer += dt;
    if (static_cast<double>(boxTimer) > 0.2) {
        boxTimer = 0.0f;
        boxSprite->setPositionY(boxSprite->position().y + 80);
        if (boxSprite->position().y > winSize.height) boxSprite->setPositionY(40);
    }
}

void Scene_Gameplay::changeDistraction(float dt) {
    textTimer -= dt;
    if (textTimer >= 0.0f) return;
    textTimer = kTextInterval;
    GlobalVariable* state = GlobalVariable::getInstance();
    std::string text;
    if (score >= state->goal) {
        text = kGoalAchieved;
        state->goal = GlobalVariable::goalFor(static_cast<std::int32_t>(score));
    } else {
        text = state->getRandomString();
    }
    distractionLabel->setString(text);
    distractionLabel->setScale(2.0f);
    distractionLabel->runAction(
        zen::Spawn::create(zen::Shaky3D::create(0.3f, 5, 5, 20, true), zen::ScaleTo::create(0.3f, 1.0f)));
}
