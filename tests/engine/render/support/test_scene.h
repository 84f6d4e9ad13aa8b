#pragma once
// A small scene with one of everything the renderer draws: colour layers,
// plain, tinted, turned and mirrored sprites, a turned atlas piece, a
// nine-slice, both label kinds, a cascading parent and a grid effect. Its
// images and the bitmap font are made here, pixel by pixel, into the
// current resource root; the TrueType label uses the system's DejaVu Sans.

#include <string>

#include "engine/base/object.h"
#include "engine/scene/scene.h"

namespace zen::testing {

// Writes ball.png, sheet.png, frame.png, font.fnt and font.png under `root`.
void writeTestSceneAssets(const std::string& root);
// Needs the assets in the resource root. `ttfPath` empty leaves the TrueType
// label out.
Ref<Scene> buildTestScene(const std::string& ttfPath);

}  // namespace zen::testing
