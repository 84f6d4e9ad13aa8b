#pragma once
// The first screen: the studio's bumper as a flip-book of separate image
// files, one per frame, then the game's logo zooms in and shakes, the main
// texture is made ready and the main menu takes over. The sprite sheet is
// decoded while the first bumper image is on the screen. The back key skips
// straight to the menu. The stored achievements are loaded here, once, so
// that every later screen finds them.

#include <string>

#include "game/kit/QEL_ParentLayer.h"

namespace zen {
class Sprite;
}

class Scene_Splash : public QEL_ParentLayer {
public:
    Scene_Splash();
    ~Scene_Splash() override;
    static constexpr const char* kTypeName = "Scene_Splash";
    const char* typeName() const override { return kTypeName; }
    void onBackKey() override;

    // "bumper/pict" + n in three digits + ".png".
    static std::string getBumperName(int n);

    void showMORLogo();
    void showGamesLogo();
    void shake();
    void loadTextures();
    void sceneMain();

    int bumperIndex = 1;
    int bumperFirst = 1;
    int bumperLast = 118;
    zen::Sprite* bumperSprite = nullptr;

private:
    void loadTexturesFinish();
    // The sprite sheet into the frame cache and the background onto the
    // screen; waits for the decode started by the constructor. Once.
    void takeSpriteSheet();

    zen::Sprite* background_ = nullptr;
    bool sheetTaken_ = false;
    bool handedOver_ = false;
};
