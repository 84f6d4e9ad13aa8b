#include "web/web_screenshot.h"

#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

#include "engine/backend/posix/png_file.h"
#include "engine/backend/web/webgl_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace web {

bool writeSceneScreenshot(zen::Scene& scene, const std::string& path) {
    // One renderer for the whole run: textures upload once.
    static std::unique_ptr<zen::WebGlRenderer> renderer;
    // Built on the renderer, so declared after it and destroyed before it.
    static std::unique_ptr<zen::SceneRenderer> drawer;
    const zen::Size design = zen::Director::instance().designSize();
    // The casts drop any fraction: 640.5 becomes 640.
    const int w = static_cast<int>(design.width), h = static_cast<int>(design.height);
    if (!renderer) {
        emscripten_set_canvas_element_size("#canvas", w, h);
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.alpha = EM_FALSE;
        attributes.antialias = EM_FALSE;
        // Without this the browser may clear the drawing buffer once it has shown the frame.
        attributes.preserveDrawingBuffer = EM_TRUE;
        const auto context = emscripten_webgl_create_context("#canvas", &attributes);
        // Valid handles are positive. WebGL 1 accepts 32-bit element indices only with this
        // extension.
        if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS ||
            !emscripten_webgl_enable_extension(context, "OES_element_index_uint")) {
            std::fprintf(stderr, "zintrel: cannot draw a screenshot: WebGL is not available\n");
            return false;
        }
        auto made = zen::WebGlRenderer::create(w, h);
        if (!made) {
            std::fprintf(stderr, "zintrel: cannot draw a screenshot: %s\n", made.error().c_str());
            return false;
        }
        // Set only once the steps above have succeeded, so after a failure there the next call
        // tries the setup again.
        renderer = std::move(*made);
        renderer->setDrawingBufferSize(w, h);
        drawer = std::make_unique<zen::SceneRenderer>(*renderer);
    }
    // As on the desktop: the focus frame and key hints are part of the picture.
    drawer->render(scene, zen::Director::instance().overlay());
    zen::PixelBuffer frame;
    // A failed read skips the write; both failures give the same message.
    if (!renderer->readPixels(frame) || !zen::writePng(path, frame)) {
        std::fprintf(stderr, "zintrel: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace web
