#pragma once

class QEL_ToggleSprite;

// Hears each switch of a toggle, with the index now shown.
class QEL_ToggleSpriteDelegate {
public:
    virtual void toggleSpriteValueChange(QEL_ToggleSprite* toggle, int index) {
        (void)toggle;
        (void)index;
    }

protected:
    ~QEL_ToggleSpriteDelegate() = default;
};
