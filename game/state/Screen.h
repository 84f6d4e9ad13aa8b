#pragma once
// The game's screens, by one name each. What each one is (its navigation id,
// the name it starts by, the name traces give it, how it is built) is in
// the screen table, game/app/ScreenTable.h.

enum class Screen { Splash, Main, Gameplay, GameOver, About, Tutorial };
