#pragma once
// The credits: over a fixed background an endless slide show of cards (the
// studio logo, the studio's "present" card, the game's name and version, one
// card per team role), each fading in, staying and fading out; the last card
// leads back to the first. A back button and the back key leave the screen.

#include "engine/base/geometry.h"
#include "game/kit/QEL_ClickSpriteDelegate.h"
#include "game/kit/QEL_ParentLayer.h"

namespace zen {
class LabelTTF;
}

class Scene_About : public QEL_ParentLayer, public QEL_ClickSpriteDelegate {
public:
    Scene_About();
    ~Scene_About() override;
    static constexpr const char* kTypeName = "Scene_About";
    const char* typeName() const override { return kTypeName; }
    void onBackKey() override;
    void clickSpriteClicked(QEL_ClickSprite* sprite) override;

    void showMORLogo();
    void showMORPresent();
    void showGameVersion();
    void showProducer();
    void showProgrammer();
    void showArtist();
    void showSoundEngineer();
    void showOther();

    QEL_ClickSprite* backButton = nullptr;
    zen::Size screenSize;
    zen::LabelTTF* titleLabel = nullptr;
    zen::LabelTTF* subLabel = nullptr;

private:
    using Step = void (Scene_About::*)();
    // Shows a card's two lines and, when they have faded out, the next card.
    void showCard(const char* title, const char* sub, Step next);
};
