#pragma once
// SDL outside the SDL backend: the layer check must refuse it.
#include <SDL.h>
