#include "engine/backend/web/webgl_renderer.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <span>

#include "engine/base/log.h"
#include "engine/render/texture_upload.h"

namespace zen {
namespace {

// Position takes bytes 0 to 7, colour 8 to 11 and uv 12 to 19. A change to Vertex has to be
// matched by the attribute pointers in draw().
static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, color) == 8 && offsetof(Vertex, uv) == 12,
              "the vertex layout the shader's attributes read");

// Positions arrive in design points; u_projection maps them to clip space:
// clip = position · xy + zw.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec4 u_projection;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
}
)";

// Untextured triangles sample a white pixel, so one program serves both.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// These numbers are tied to the shader's names in init(), before linking, because a binding takes
// effect only at the next link.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kUv = 2 };

Result<GLuint> compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        glDeleteShader(shader);
        return fail(std::string("shader: ") + text);
    }
    return shader;
}

void setSampling(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // WebGL 1 samples textures of any size only when clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

Result<std::unique_ptr<WebGlRenderer>> WebGlRenderer::create(int designWidth, int designHeight) {
    if (designWidth <= 0 || designHeight <= 0) return fail("empty frame size");
    auto self = std::make_unique<WebGlRenderer>(PassKey<WebGlRenderer>(), designWidth, designHeight);
    if (Result<void> ready = self->init(); !ready) return fail(ready.error());
    return self;
}

Result<void> WebGlRenderer::init() {
    const Result<GLuint> vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    if (!vertex) return fail(vertex.error());
    const GLuint vs = *vertex;
    const Result<GLuint> fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!fragment) {
        glDeleteShader(vs);
        return fail(fragment.error());
    }
    const GLuint fs = *fragment;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kColor, "a_color");
    glBindAttribLocation(program_, kUv, "a_uv");
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        return fail("the shader program does not link");
    }
    glUseProgram(program_);
    projectionLocation_ = glGetUniformLocation(program_, "u_projection");
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kUv);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    setSampling(GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (glGetError() != GL_NO_ERROR) {
        return fail("WebGL refused the renderer's setup");
    }
    return {};
}

WebGlRenderer::~WebGlRenderer() {
    releaseUploadedTextures();
    for (const Slot& s : slots_) {
        if (s.framebuffer) glDeleteFramebuffers(1, &s.framebuffer);
        if (s.texture) glDeleteTextures(1, &s.texture);
    }
    if (white_) glDeleteTextures(1, &white_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

// Makes no GL call: present() passes the size on when it asks whether to draw, and bindTarget()
// uses it for the viewport. Until a size is set, the design size stands in.
void WebGlRenderer::setDrawingBufferSize(int width, int height) {
    bufferWidth_ = width;
    bufferHeight_ = height;
}

// Shared end of createTexture() and createTarget(): the table takes over the GL names, which
// destroyTexture() or the destructor later deletes.
TextureId WebGlRenderer::adopt(const Slot& s) {
    const TextureId id = slots_.add(s);
    frames_.invalidate();
    ++stats_.texturesCreated;
    ++stats_.liveTextures;
    return id;
}

WebGlRenderer::Slot* WebGlRenderer::slot(TextureId texture) {
    return slots_.find(texture);
}

// Returns kNoTexture on failure, an id that draw() treats as untextured. The new texture stays
// bound, which does no harm because draw() binds one for each command.
TextureId WebGlRenderer::createTexture(int width, int height, const std::uint8_t* rgba,
                                       TextureFilter filter) {
    if (width <= 0 || height <= 0 || !rgba) {
        log("cannot create a %dx%d texture", width, height);
        return kNoTexture;
    }
    Slot s{0, 0, width, height};
    glGenTextures(1, &s.texture);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    setSampling(filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) {
        log("cannot create a %dx%d texture", width, height);
        glDeleteTextures(1, &s.texture);
        return kNoTexture;
    }
    return adopt(s);
}

bool WebGlRenderer::updateTexture(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) {
    Slot* s = slot(texture);
    // The rectangle has to lie wholly inside the texture: at a width of 64, x = 60 with w = 4 is
    // accepted and w = 5 refused.
    if (!s || !rgba || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > s->width || y + h > s->height)
        return false;
    glBindTexture(GL_TEXTURE_2D, s->texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // New pixels under an old id leave the draw list as it was, so the change has to be announced
    // or present() could leave the frame out.
    frames_.invalidate();
    return glGetError() == GL_NO_ERROR;
}

TextureId WebGlRenderer::createTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("cannot create a %dx%d render target", width, height);
        return kNoTexture;
    }
    Slot s{0, 0, width, height};
    glGenTextures(1, &s.texture);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    setSampling(GL_LINEAR);
    // No pixels are given, and WebGL fills such storage with zeros, so a new target starts out
    // transparent.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &s.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Goes back to the canvas before the result is examined, so both outcomes leave the same
    // framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log("cannot create a %dx%d render target", width, height);
        glDeleteFramebuffers(1, &s.framebuffer);
        glDeleteTextures(1, &s.texture);
        return kNoTexture;
    }
    return adopt(s);
}

void WebGlRenderer::destroyTexture(TextureId texture) {
    Slot* s = slot(texture);
    if (!s) return;
    // The GL names are read from the slot, so they have to be deleted before the slot is removed.
    // Recorded commands that still use the id are skipped by draw().
    if (s->framebuffer) glDeleteFramebuffers(1, &s->framebuffer);
    glDeleteTextures(1, &s->texture);
    slots_.remove(texture);
    frames_.invalidate();
    --stats_.liveTextures;
}

// Sets framebuffer, viewport and projection together, as they have to agree. The projection is a
// uniform, so program_ must be in use.
void WebGlRenderer::bindTarget(TextureId target) {
    float w, h;
    if (Slot* s = slot(target); s && s->framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, s->framebuffer);
        glViewport(0, 0, s->width, s->height);
        w = static_cast<float>(s->width);
        h = static_cast<float>(s->height);
        // Top row first, like an uploaded image: design y = h lands on row 0.
        glUniform4f(projectionLocation_, 2.0f / w, -2.0f / h, -1.0f, 1.0f);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport is in device pixels but the projection in design points, which stretches the
    // picture to the canvas. With a design of 800×480, the point (800, 480) maps to clip (1, 1),
    // the top right corner.
    glViewport(0, 0, bufferWidth_ > 0 ? bufferWidth_ : designWidth_,
               bufferHeight_ > 0 ? bufferHeight_ : designHeight_);
    w = static_cast<float>(designWidth_);
    h = static_cast<float>(designHeight_);
    glUniform4f(projectionLocation_, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
}

void WebGlRenderer::clear(Color4B color) {
    frames_.clear(color);
}

// The same equations as the desktop's renderer, alpha included, so targets
// drawn back look alike.
void WebGlRenderer::applyBlend(BlendMode mode) {
    // blend_ remembers the mode last set, which saves GL calls when neighbouring commands blend
    // alike.
    if (blend_ == static_cast<int>(mode)) return;
    blend_ = static_cast<int>(mode);
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (mode) {
        case BlendMode::Normal:
            // Alpha has factors of its own so that coverage adds up: 0.5 drawn over 0.5 gives 0.5
            // + 0.5 · 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            // Adds light in proportion to the source's alpha and leaves the destination's alpha as
            // it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            // A source of 0.5 with alpha 1 over 0.8 gives 0.5 · 0.8 + 0.8 · 0 = 0.4. The
            // destination's alpha is kept.
            glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            // The source colour already contains its alpha: 0.5 with alpha 0.5 over 0.2 gives 0.5
            // + 0.2 · 0.5 = 0.6.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        // Dealt with before the switch; listed so that the switch names every mode.
        case BlendMode::Opaque:
            break;
    }
}

void WebGlRenderer::submit(const DrawList& list) {
    frames_.submit(list);
}

void WebGlRenderer::present() {
    const int w = bufferWidth_ > 0 ? bufferWidth_ : designWidth_;
    const int h = bufferHeight_ > 0 ? bufferHeight_ : designHeight_;
    // Left out, the canvas keeps showing the last frame drawn into it.
    if (!frames_.needsDrawing(w, h)) {
        ++stats_.framesSkipped;
        return;
    }
    draw(frames_.pending());
    ++stats_.framesPresented;
    // Noted after the drawing, so the frame counts as drawn once its commands have run.
    frames_.drawn();
}

void WebGlRenderer::draw(const RecordedFrame& frame) {
    const std::span<const Vertex> vertices(frame.vertices);
    const std::span<const std::int32_t> indices(frame.indices);
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // The whole frame's vertices and indices are uploaded once, and the commands then address
    // parts of these two buffers by offset.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    // glClear() works on the bound framebuffer, so the canvas has to be chosen before it is
    // cleared.
    bindTarget(kNoTexture);
    glClearColor(frame.clear.r / 255.0f, frame.clear.g / 255.0f, frame.clear.b / 255.0f,
                 frame.clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Matches no mode, so the first command sets the blending whatever the previous frame left
    // behind.
    blend_ = -1;

    constexpr GLsizei kStride = sizeof(Vertex);
    for (const DrawCommand& cmd : frame.commands) {
        switch (cmd.kind) {
            case DrawCommand::Kind::SetTarget:
                bindTarget(cmd.texture);
                break;
            case DrawCommand::Kind::Clear:
                glClearColor(cmd.color.r / 255.0f, cmd.color.g / 255.0f, cmd.color.b / 255.0f,
                             cmd.color.a / 255.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                break;
            case DrawCommand::Kind::Triangles: {
                if (cmd.indexCount == 0) break;
                GLuint texture = white_;
                if (cmd.texture != kNoTexture) {
                    const Slot* s = slot(cmd.texture);
                    if (!s) break;  // destroyed since the list was built
                    texture = s->texture;
                }
                glBindTexture(GL_TEXTURE_2D, texture);
                applyBlend(cmd.blend);
                // Indices count from the command's first vertex: the
                // attributes start there.
                const std::size_t base = static_cast<std::size_t>(cmd.firstVertex) * sizeof(Vertex);
                glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<const void*>(base + offsetof(Vertex, position)));
                // Normalized: a colour byte of 255 reaches the shader as 1.0.
                glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                                      reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
                glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<const void*>(base + offsetof(Vertex, uv)));
                // 32-bit indices need the OES_element_index_uint extension, which the host enables
                // before it creates the renderer. The offset is in bytes, so firstIndex = 30
                // starts at 120.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.firstIndex) * 4));
                ++stats_.drawCalls;
                stats_.triangles += cmd.indexCount / 3;
                break;
            }
        }
    }
    // Leaves the canvas bound even if the last command drew into a target; readPixels() reads from
    // it.
    bindTarget(kNoTexture);
}

bool WebGlRenderer::readPixels(PixelBuffer& out) {
    const int w = bufferWidth_ > 0 ? bufferWidth_ : designWidth_;
    const int h = bufferHeight_ > 0 ? bufferHeight_ : designHeight_;
    // The result has one pixel for each design point, so any other buffer size is refused and out
    // stays untouched.
    if (w != designWidth_ || h != designHeight_) return false;
    // The latest picture, drawn again: what the buffer holds after the page
    // showed it is not to be relied on.
    draw(frames_.latest());
    bindTarget(kNoTexture);
    out = PixelBuffer(w, h);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows go bottom up.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    // With 480 rows, output row 0 is taken from row 479 of what GL returned, which puts the top of
    // the picture first.
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride,
                    out.rgba.data() + static_cast<std::size_t>(y) * stride);
    return true;
}

}  // namespace zen
