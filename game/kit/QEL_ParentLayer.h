#pragma once
// The base layer of every screen, panel and mini-game column: turns a touch
// that begins and ends on the same registered click sprite into a click.

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/focus.h"
#include "engine/scene/layer.h"

class QEL_ClickSprite;
class QEL_ToggleSprite;

class QEL_ParentLayer : public zen::Layer, public zen::FocusSource {
public:
    QEL_ParentLayer();
    ~QEL_ParentLayer() override;

    const char* typeName() const override { return "QEL_ParentLayer"; }

    void addClickedSprite(QEL_ClickSprite* sprite);
    void addClickedSprite(QEL_ClickSprite* sprite, bool addAsChild);
    void removeClickedSprite(QEL_ClickSprite* sprite, bool removeChild);
    // Every registered toggle is asked on each touch's end, before and apart
    // from the click sprites: two overlapping toggles both switch.
    void addToggle(QEL_ToggleSprite* toggle);
    void addToggle(QEL_ToggleSprite* toggle, bool addAsChild);

    void onTouchesBegan(const std::vector<zen::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<zen::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<zen::Touch*>& touches) override;
    // The base does nothing; screens override it.
    void onBackKey() override {}

    // The registered click sprites and toggles a finger could press now, for
    // keyboard and pad menus.
    void appendFocusTargets(std::vector<zen::FocusTarget>& out) const override;
    // The button a keyboard or pad focuses first on this screen (not owned;
    // registered sprites only). Without one, the one nearest the middle.
    void setPreferredFocus(QEL_ClickSprite* sprite) { preferredFocus_ = sprite; }
    // While an overlay of the screen's own (a dimmed "Failed") lies over it,
    // keys and pads reach only the overlay's buttons: the focus rests on
    // nothing the player sees only dimmed. Empty: every button. Not owned;
    // registered sprites only.
    void setFocusOverlay(std::vector<QEL_ClickSprite*> buttons) { focusOverlay_ = std::move(buttons); }

protected:
    std::vector<zen::Ref<QEL_ToggleSprite>> toggleSprites;
    std::vector<zen::Ref<QEL_ClickSprite>> clickSprites;
    zen::Vec2 touchBeganPoint;
    zen::Size winSize;

private:
    QEL_ClickSprite* preferredFocus_ = nullptr;
    std::vector<QEL_ClickSprite*> focusOverlay_;
};
