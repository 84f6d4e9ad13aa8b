#pragma once
// The desktop platform side's views filled with what the game knows: its
// best score, its achievements and its store page.

#include "platform/desktop_platform.h"

platform::DesktopPlatform::Views desktopGameViews();
