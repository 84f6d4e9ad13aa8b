#pragma once
#include "engine/scene/layer.h"

// Centres the screen's name on a stand-in screen.
void addPlaceholderTitle(zen::Layer& layer, const char* name);
