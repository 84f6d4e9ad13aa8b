#pragma once
// The platform side needs only the bridge; the layer check refuses the rest.
#include "app/AppDelegate.h"
#include "bridge/platform_side.h"
