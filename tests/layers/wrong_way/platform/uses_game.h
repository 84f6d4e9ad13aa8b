#pragma once
// The platform side needs only the bridge; the layer check refuses the rest.
#include "bridge/platform_side.h"
#include "game/app/AppDelegate.h"
