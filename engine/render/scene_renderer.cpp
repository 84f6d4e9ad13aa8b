#include "engine/render/scene_renderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/scale9_sprite.h"
#include "engine/nodes/sprite.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/grid_mesh.h"
#include "engine/render/node_drawing.h"
#include "engine/render/quad_geometry.h"
#include "engine/scene/director.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_changes.h"

namespace zen {
namespace {

// As the node computes its displayed values, so both agree to the bit.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

// Labels not drawn for this many frames give their texture back.
constexpr std::uint64_t kLabelKeepFrames = 120;

bool checkingFromEnvironment() {
    const char* value = std::getenv("ZINTREL_CHECK_UNCHANGED_FRAMES");
    return value && std::strcmp(value, "1") == 0;
}

bool& checking() {
    static bool on = checkingFromEnvironment();
    return on;
}

}  // namespace

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer), context_(renderer, list_) {}

SceneRenderer::~SceneRenderer() {
    detach();
    labels_.clear();
    renderer_.destroyTexture(gridTarget_);
}

void SceneRenderer::attach(Director& director) {
    director.setDrawHook([this, &director](Scene& scene) { render(scene, director.overlay()); });
    director_ = &director;
}

void SceneRenderer::detach() {
    if (director_) director_->setDrawHook({});
    director_ = nullptr;
}

const DrawList& SceneRenderer::build(Node& root, Node* overlay) {
    // A list built for any caller is the one render() would hand on: the
    // next render builds its own.
    haveKey_ = false;
    ++frame_;
    list_.clear();
    context_.beginFrame();
    visit(root, Affine::identity(), Color4B{255, 255, 255, 255}, false, false);
    if (overlay) visit(*overlay, Affine::identity(), Color4B{255, 255, 255, 255}, false, false);
    labels_.dropUnused(frame_, kLabelKeepFrames);
    return list_;
}

void SceneRenderer::setCheckingUnchangedFrames(bool on) {
    checking() = on;
}

bool SceneRenderer::checkingUnchangedFrames() {
    return checking();
}

SceneRenderer::FrameKey SceneRenderer::keyFor(const Node& root, const Node* overlay) const {
    const RendererStats stats = renderer_.stats();
    return {.changes = sceneChangeCount(),
            .root = &root,
            .overlay = overlay,
            .clear = clearColor_,
            .width = renderer_.frameWidth(),
            .height = renderer_.frameHeight(),
            .texturesCreated = stats.texturesCreated,
            .liveTextures = stats.liveTextures};
}

void SceneRenderer::render(Node& root, Node* overlay) {
    if (haveKey_ && keyFor(root, overlay) == key_) {
        if (checking()) checkUnchanged(root, overlay);
        if (rendererKeepsFrame_) return;
    } else {
        build(root, overlay);
    }
    renderer_.clear(clearColor_);
    renderer_.submit(list_);
    // Taken after the build: what drawing made (label textures, uploads)
    // belongs to this frame.
    key_ = keyFor(root, overlay);
    haveKey_ = true;
}

void SceneRenderer::checkUnchanged(Node& root, Node* overlay) {
    RecordedFrame before, after;
    before.append(list_);
    after.append(build(root, overlay));
    haveKey_ = true;
    if (after.sameAs(before)) return;
    std::fprintf(stderr,
                 "zintrel: frame %llu was judged unchanged but draws differently: a setter does not "
                 "note its change (engine/scene/scene_changes.h)\n",
                 static_cast<unsigned long long>(frame_));
    std::abort();
}

SceneRenderer::Kind SceneRenderer::kindOf(Node& node) {
    const std::type_info& type = typeid(node);
    for (const KindEntry& e : kinds_)
        if (e.type == &type || *e.type == type) return e.kind;
    // Once per class: the game's subclasses of the engine's kinds are drawn
    // like their base.
    Kind kind = Kind::Custom;
    if (dynamic_cast<Sprite*>(&node))
        kind = Kind::Sprite;
    else if (dynamic_cast<Scale9Sprite*>(&node))
        kind = Kind::Scale9;
    else if (dynamic_cast<LabelBMFont*>(&node))
        kind = Kind::BitmapLabel;
    else if (dynamic_cast<LabelTTF*>(&node))
        kind = Kind::TrueTypeLabel;
    else if (dynamic_cast<LayerColor*>(&node))
        kind = Kind::ColorLayer;
    kinds_.push_back({&type, kind});
    return kind;
}

void SceneRenderer::drawNode(Node& node, const Affine& world) {
    switch (kindOf(node)) {
        case Kind::Sprite:
            drawSprite(context_, static_cast<Sprite&>(node), world);
            return;
        case Kind::Scale9:
            drawScale9Sprite(context_, static_cast<Scale9Sprite&>(node), world);
            return;
        case Kind::BitmapLabel:
            drawBitmapLabel(context_, static_cast<LabelBMFont&>(node), world);
            return;
        case Kind::ColorLayer:
            drawLayerColor(context_, static_cast<LayerColor&>(node), world);
            return;
        case Kind::TrueTypeLabel: {
            const Color4B color = context_.vertexColor();
            if (color.a == 0) return;
            Texture* texture = labels_.textureFor(static_cast<LabelTTF&>(node), frame_);
            if (!texture) return;
            const Rect box(0, 0, static_cast<float>(texture->pixelsWide()),
                           static_cast<float>(texture->pixelsHigh()));
            writeQuad(list_.appendQuads(context_.texture(texture), BlendMode::Normal, 1), world, box,
                      QuadUv{}, color);
            return;
        }
        case Kind::Custom:
            node.draw(context_, world);
            return;
    }
}

void SceneRenderer::visit(Node& node, const Affine& parentWorld, const Color4B& parent, bool cascadeOpacity,
                          bool cascadeColor) {
    if (!node.isVisible()) return;
    const Affine world = parentWorld * node.nodeToParentTransform();
    // Built and handed on by reference: packing the bytes into a register
    // value stalls on every node.
    Color4B shown;
    const Color3B own = node.color();
    if (cascadeColor) {
        shown.r = multiply(own.r, parent.r);
        shown.g = multiply(own.g, parent.g);
        shown.b = multiply(own.b, parent.b);
    } else {
        shown.r = own.r;
        shown.g = own.g;
        shown.b = own.b;
    }
    shown.a = cascadeOpacity ? multiply(node.opacity(), parent.a) : node.opacity();

    if (node.grid() && !capturing_) {
        drawWithGrid(node, world, shown);
        return;
    }
    visitSubtree(node, world, shown);
}

void SceneRenderer::visitSubtree(Node& node, const Affine& world, const Color4B& shown) {
    // Indexed, and the size read every time: a custom draw that changes the
    // children must not invalidate the walk.
    const auto children = node.children();
    const bool cascadeOpacity = node.cascadesOpacity();
    const bool cascadeColor = node.cascadesColor();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        visit(*children[i], world, shown, cascadeOpacity, cascadeColor);
    context_.setNodeColor(shown);
    drawNode(node, world);
    for (; i < children.size(); ++i) visit(*children[i], world, shown, cascadeOpacity, cascadeColor);
}

void SceneRenderer::drawWithGrid(Node& node, const Affine& world, const Color4B& shown) {
    const GridState& grid = *node.grid();
    const int width = renderer_.frameWidth(), height = renderer_.frameHeight();
    if (gridTarget_ == kNoTexture) gridTarget_ = renderer_.createTarget(width, height);
    if (gridTarget_ == kNoTexture || grid.columns < 1 || grid.rows < 1) {
        visitSubtree(node, world, shown);  // no target: drawn still rather than not at all
        return;
    }

    // The subtree, where it would be on screen, into a transparent picture.
    // Grids inside it are drawn flat: there is one picture to draw into.
    list_.setTarget(gridTarget_);
    list_.clearTarget({0, 0, 0, 0});
    capturing_ = true;
    visitSubtree(node, world, shown);
    capturing_ = false;
    list_.setTarget(kNoTexture);

    gridOffsets_.clear();
    gridDepths_.clear();
    for (const GridOffset& o : grid.offsets) {
        gridOffsets_.push_back({o.x, o.y});
        gridDepths_.push_back(o.z);
    }
    // Drawing into a transparent target multiplied colour by alpha already,
    // so the picture goes back premultiplied (approximated where a backend
    // cannot blend that way).
    appendGridMesh(list_, gridTarget_, BlendMode::Premultiplied,
                   {.columns = grid.columns,
                    .rows = grid.rows,
                    .area = {{0, 0}, node.contentSize()},
                    .world = world,
                    .offsets = gridOffsets_,
                    .depths = gridDepths_,
                    .textureSize = {static_cast<float>(width), static_cast<float>(height)},
                    .color = {255, 255, 255, 255}});
}

}  // namespace zen
