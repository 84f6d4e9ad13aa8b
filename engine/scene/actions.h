#pragma once
// Every action kind in one include.

#include "engine/scene/action.h"
#include "engine/scene/action_compound.h"
#include "engine/scene/action_ease.h"
#include "engine/scene/action_grid.h"
#include "engine/scene/action_instant.h"
#include "engine/scene/action_interval.h"
