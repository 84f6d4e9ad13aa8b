#pragma once
// Screenshots of the script mode, drawn by the page's WebGL renderer into the
// canvas at the design size and written as PNG into the page's file system
// (the tests read them out and compare them with the desktop's).

#include <string>

namespace zen {
class Scene;
}

namespace web {

bool writeSceneScreenshot(zen::Scene& scene, const std::string& path);

}  // namespace web
