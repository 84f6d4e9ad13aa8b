#pragma once
// The operating system in the engine core: the layer check must refuse it.
#include <unistd.h>
