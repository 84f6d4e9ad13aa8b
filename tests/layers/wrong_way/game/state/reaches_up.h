#pragma once
// Game state must not know the round; the kit below it is fine.
#include "game/kit/QEL_ClickSprite.h"
#include "game/play/Scene_Gameplay.h"
