#pragma once
// emscripten outside the browser host and its program: the layer check must refuse it.
#include <emscripten/html5.h>
