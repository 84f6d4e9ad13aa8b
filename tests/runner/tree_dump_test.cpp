#include "runner/tree_dump.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/scene/node.h"

namespace {

// What a script checks a fade, a zoom, a turn, a tint and a font by.
TEST(TreeDump, EachNodeCarriesItsLookAndLabelsTheirFont) {
    zen::LogCapture quiet;  // the fonts are missing here: only their names matter
    zen::Ref<zen::Node> root = zen::make<zen::Node>();
    struct Drain {
        ~Drain() { zen::AutoreleasePool::current().drain(); }
    } drain;  // the created nodes are autoreleased; no frame loop drains them here
    zen::Node* faded = zen::autoreleased<zen::Node>();
    faded->setPosition({10, 20});
    faded->setOpacity(128);
    faded->setScaleX(2.0f);
    faded->setScaleY(0.5f);
    faded->setRotation(90.0f);
    faded->setColor({255, 16, 0});
    root->addChild(faded, -3);
    faded->addChild(zen::LabelTTF::create("hi", "", 16.0f), 2);
    root->addChild(zen::LabelBMFont::create("7", "fonts/none.fnt"));

    runner::JsonLine tree;
    tree.fieldObjects("nodes", runner::dumpTree(*root));
    const std::string dump = tree.str();
    const std::string look = R"("opacity":255,"scaleX":1,"scaleY":1,"rotation":0,"color":"#ffffff")";
    const std::string known =
        R"({"nodes":[{"depth":0,"type":"Node","visible":true,"x":0,"y":0,)" + look +
        R"(,"z":0},)"
        R"({"depth":1,"type":"Node","visible":true,"x":10,"y":20,"opacity":128,"scaleX":2,"scaleY":0.5,)"
        R"("rotation":90,"color":"#ff1000","z":-3},)"
        R"({"depth":2,"type":"LabelTTF","visible":true,"x":10,"y":20,"text":"hi","font":"","size":16,)" +
        look +
        R"(,"z":2},)"
        R"({"depth":1,"type":"LabelBMFont","visible":true,"x":0,"y":0,"text":"7","font":"fonts/none.fnt","size":)";
    EXPECT_EQ(dump.substr(0, known.size()), known);
    EXPECT_TRUE(dump.ends_with(look + R"(,"z":0}]})")) << dump;
}

}  // namespace
