#pragma once
// The engine core reaching into the browser host: the layer check must refuse it.
#include "engine/backend/web/web_host.h"
