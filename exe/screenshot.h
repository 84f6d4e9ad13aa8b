#pragma once
#include <string>

namespace zen {
class Scene;
}

// Draws the scene with the software renderer into an 800 × 480 picture and
// writes it as PNG. The same scene state always gives the same bytes.
bool writeSceneScreenshot(zen::Scene& scene, const std::string& path);
