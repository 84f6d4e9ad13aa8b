#include "tests/engine/render/support/test_scene.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture_cache.h"
#include "engine/backend/posix/png_file.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/scale9_sprite.h"
#include "engine/nodes/sprite.h"
#include "engine/render/png_writer.h"
#include "engine/scene/layer_color.h"

namespace zen::testing {
namespace {

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// A disc with a soft edge, shaded left to right, and a white mark in its
// top-left so that mirroring and turning show.
PixelBuffer ball() {
    PixelBuffer img(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            const float edge = std::clamp(15.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            Color4B c{byte(80.0f + static_cast<float>(x) * 5), byte(200.0f - static_cast<float>(y) * 3), 220,
                      byte(edge * 255)};
            if (x >= 7 && x < 13 && y >= 7 && y < 13) c = {255, 255, 255, 255};
            img.set(x, y, c);
        }
    }
    return img;
}

// An arrow 24 wide and 12 high pointing right, stored turned clockwise at
// (4, 4) of a 40×40 sheet, the way atlas packers store turned pieces.
PixelBuffer sheet() {
    PixelBuffer img(40, 40);
    auto shown = [](int u, int v) -> Color4B {  // (u, v): column, row of the arrow as shown
        const bool shaft = u < 14 && v >= 4 && v < 8;
        const bool head = u >= 14 && std::abs(v * 2 - 11) <= (23 - u) * 12 / 10;
        return shaft || head ? Color4B{250, 200, 40, 255} : Color4B{0, 0, 0, 0};
    };
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 12; ++x) img.set(4 + x, 4 + y, shown(y, 11 - x));
    return img;
}

// 30×30 with 8-pixel borders: dark frame, light inside, red corners.
PixelBuffer frame() {
    PixelBuffer img(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool bx = x < 8 || x >= 22, by = y < 8 || y >= 22;
            Color4B c = bx || by ? Color4B{20, 40, 120, 255} : Color4B{200, 210, 230, 230};
            if (bx && by) c = {200, 30, 30, 255};
            img.set(x, y, c);
        }
    }
    return img;
}

// Three glyphs, 12×16 each: A a filled triangle, B two boxes, C a hook.
PixelBuffer fontPage() {
    PixelBuffer img(36, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool a = std::abs(2 * x - 11) <= y * 12 / 16;
            const bool b = (x < 10 && (y < 7 || y > 8)) || x < 3;
            const bool c = x < 3 || y < 3 || y > 12;
            const Color4B on{255, 255, 255, 255}, off{0, 0, 0, 0};
            img.set(x, y, a ? on : off);
            img.set(12 + x, y, b ? on : off);
            img.set(24 + x, y, c ? on : off);
        }
    }
    return img;
}

const char* kFont =
    "info face=\"Test\" size=16\n"
    "common lineHeight=18 base=15 scaleW=36 scaleH=16 pages=1\n"
    "page id=0 file=\"font.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=12 height=16 xoffset=0 yoffset=1 xadvance=13 page=0\n"
    "char id=66 x=12 y=0 width=12 height=16 xoffset=0 yoffset=1 xadvance=13 page=0\n"
    "char id=67 x=24 y=0 width=12 height=16 xoffset=0 yoffset=1 xadvance=13 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

template <class T>
T* placed(Node* parent, T* node, float x, float y, int z = 0) {
    node->setPosition(x, y);
    parent->addChild(node, z);
    return node;
}

}  // namespace

void writeTestSceneAssets(const std::string& root) {
    std::filesystem::create_directories(root);
    writePng(root + "/ball.png", ball());
    writePng(root + "/sheet.png", sheet());
    writePng(root + "/frame.png", frame());
    writePng(root + "/font.png", fontPage());
    std::ofstream(root + "/font.fnt", std::ios::binary) << kFont;
}

Ref<Scene> buildTestScene(const std::string& ttfPath) {
    Ref<Scene> scene(autoreleased<Scene>());
    scene->addChild(LayerColor::create({30, 40, 60, 255}), -10);

    Sprite* big = placed(scene.get(), Sprite::create("ball.png"), 70, 400);
    big->setScale(2.5f);
    Sprite* tinted = placed(scene.get(), Sprite::create("ball.png"), 160, 400);
    tinted->setColor({255, 90, 90});
    tinted->setOpacity(170);
    tinted->setRotation(30);
    Sprite* mirrored = placed(scene.get(), Sprite::create("ball.png"), 230, 400);
    mirrored->setScale(1.5f);
    mirrored->setFlippedX(true);  // after the scale: mirroring is the scale's sign

    Texture* sheetTexture = TextureCache::instance().addImage("sheet.png");
    Ref<SpriteFrame> arrow = make<SpriteFrame>(Ref<Texture>(sheetTexture), Rect(4, 4, 24, 12), true);
    placed(scene.get(), Sprite::createWithSpriteFrame(arrow.get()), 300, 400)->setScale(2);

    Scale9Sprite* box = placed(scene.get(), Scale9Sprite::create("frame.png", {8, 8, 8, 8}), 150, 250);
    box->setPreferredSize({240, 90});

    LabelBMFont* bitmapText = placed(scene.get(), LabelBMFont::create("ABCCBA", "font.fnt"), 520, 420);
    bitmapText->setScale(2);
    bitmapText->setColor({180, 255, 180});
    if (!ttfPath.empty()) {
        LabelTTF* text = placed(scene.get(), LabelTTF::create("Zintrel 2D", ttfPath, 32), 520, 340);
        text->setColor({255, 230, 80});
    }

    // Opacity cascades from the parent to both children.
    Node* faded = placed(scene.get(), autoreleased<Node>(), 60, 90);
    faded->setCascadeOpacity(true);
    faded->setOpacity(110);
    placed(faded, LayerColor::create({240, 240, 240, 255}, 120, 60), 0, 0);
    placed(faded, Sprite::create("ball.png"), 60, 30);

    // A half-transparent strip over the nine-slice, drawn last by its z.
    placed(scene.get(), LayerColor::create({255, 128, 0, 128}, 800, 24), 0, 255, 5);

    // The grid effect: a panel with a sprite on it, its grid bent by fixed offsets.
    LayerColor* panel = placed(scene.get(), LayerColor::create({0, 150, 90, 255}, 220, 130), 480, 30);
    placed(panel, Sprite::create("ball.png"), 110, 65)->setScale(2);
    GridState& grid = panel->ensureGrid(8, 5);
    for (int j = 0; j <= 5; ++j)
        for (int i = 0; i <= 8; ++i)
            grid.at(i, j) = {6.0f * std::sin(static_cast<float>(i + 2 * j)),
                             5.0f * std::cos(static_cast<float>(3 * i - j)), 0.0f};
    return scene;
}

}  // namespace zen::testing
