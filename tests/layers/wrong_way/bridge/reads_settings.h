#pragma once
// The build's settings below the game: the layer check must refuse it.
#include <build_settings.h>
