#pragma once
// Draws a node tree through a Renderer, once per frame from the director's
// draw hook.
//
// The visit, for each visible node (invisible ones hide their subtree):
//   world = parent's world × the node's own transform (negative scale mirrors);
//   children with z < 0 first, then the node, then the others, each group
//   in the node's child order (ascending z, then order of arrival);
//   colour and opacity multiplied down from a parent that cascades them.
// A node with an active grid (shaky grid action) has its whole subtree drawn
// into a frame-sized render target first, which then appears as a mesh over
// the node's content rectangle whose points the grid moves.
//
// A frame is built only when something it is drawn from changed since the
// last one: the scene's change count (engine/scene/scene_changes.h), the
// root and overlay, the clear colour, the frame size and the renderer's
// textures. Otherwise render() hands the renderer the last list again, or
// nothing at all where the renderer shows its last frame by itself.

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/draw_context.h"
#include "engine/render/draw_list.h"
#include "engine/render/label_textures.h"
#include "engine/render/renderer.h"

namespace zen {

class Director;
class Node;

class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Makes the director draw its running scene through this renderer every
    // frame, until detach() or destruction.
    void attach(Director& director);
    void detach();

    // One frame: clears the frame, draws `root` and submits the list. The
    // backend presents.
    // `overlay`, when given, is drawn above the root in the same frame.
    void render(Node& root, Node* overlay = nullptr);
    // Builds the frame's draw list without submitting it.
    const DrawList& build(Node& root, Node* overlay = nullptr);

    void setClearColor(Color4B color) { clearColor_ = color; }
    // For a renderer whose present() shows the last frame again when nothing
    // was cleared or submitted since (a window's): an unchanged frame then
    // reaches it as nothing at all.
    void setRendererKeepsFrame(bool keeps) { rendererKeepsFrame_ = keeps; }
    // Checking mode: a frame judged unchanged is built all the same, and the
    // program stops, naming the frame, when it differs from the last one. On
    // in every scene renderer while set, and from the start where the
    // environment has ZINTREL_CHECK_UNCHANGED_FRAMES=1.
    static void setCheckingUnchangedFrames(bool on);
    static bool checkingUnchangedFrames();
    const DrawList& lastList() const { return list_; }
    LabelTextures& labelTextures() { return labels_; }

private:
    enum class Kind : std::uint8_t { Sprite, Scale9, BitmapLabel, TrueTypeLabel, ColorLayer, Custom };
    struct KindEntry {
        const std::type_info* type;
        Kind kind;
    };
    // What a frame is drawn from, as far as telling that it changed needs.
    struct FrameKey {
        std::uint64_t changes = 0;
        const Node* root = nullptr;
        const Node* overlay = nullptr;
        Color4B clear;
        int width = 0, height = 0;
        std::uint64_t texturesCreated = 0;
        std::uint32_t liveTextures = 0;
        bool operator==(const FrameKey&) const = default;
    };

    FrameKey keyFor(const Node& root, const Node* overlay) const;
    // Checking mode: builds the frame judged unchanged and stops the program
    // if it differs from the last one.
    void checkUnchanged(Node& root, Node* overlay);

    // `parent` and `shown`: displayed colour, displayed opacity as alpha.
    void visit(Node& node, const Affine& parentWorld, const Color4B& parent, bool cascadeOpacity,
               bool cascadeColor);
    void drawNode(Node& node, const Affine& world);
    void visitSubtree(Node& node, const Affine& world, const Color4B& shown);
    void drawWithGrid(Node& node, const Affine& world, const Color4B& shown);
    Kind kindOf(Node& node);

    Renderer& renderer_;
    DrawList list_;
    DrawContext context_;
    LabelTextures labels_;
    Color4B clearColor_{0, 0, 0, 255};
    std::vector<KindEntry> kinds_;
    TextureId gridTarget_ = kNoTexture;
    std::vector<Vec2> gridOffsets_;
    std::vector<float> gridDepths_;
    bool capturing_ = false;
    bool rendererKeepsFrame_ = false;
    bool haveKey_ = false;
    FrameKey key_;
    std::uint64_t frame_ = 0;
    Director* director_ = nullptr;
};

}  // namespace zen
