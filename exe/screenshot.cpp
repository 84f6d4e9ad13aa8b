/*
 * Renders a scene offscreen and saves the picture, reporting failures on stderr and through the
 * return value. The renderer and its drawer are made on the first call and kept, so the picture
 * keeps the design size read then.
 */
#include "exe/screenshot.h"

#include <cstdio>
#include <memory>

#include "engine/backend/sdl/offscreen_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

bool writeSceneScreenshot(zen::Scene& scene, const std::string& path) {
    // One renderer for the whole run: textures upload once.
    static std::unique_ptr<zen::OffscreenRenderer> offscreen;
    // Declared after `offscreen` so that it is destroyed first, since it draws through that
    // renderer.
    static std::unique_ptr<zen::SceneRenderer> drawer;
    if (!offscreen) {
        const zen::Size design = zen::Director::instance().designSize();
        auto made =
            zen::OffscreenRenderer::create(static_cast<int>(design.width), static_cast<int>(design.height));
        if (!made) {
            std::fprintf(stderr, "zintrel: cannot draw a screenshot: %s\n", made.error().c_str());
            // `offscreen` is still null here, so the next call tries to create it again.
            return false;
        }
        offscreen = std::move(*made);
        drawer = std::make_unique<zen::SceneRenderer>(offscreen->renderer());
    }
    drawer->render(scene, zen::Director::instance().overlay());
    if (!offscreen->saveScreenshot(path)) {
        std::fprintf(stderr, "zintrel: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}
