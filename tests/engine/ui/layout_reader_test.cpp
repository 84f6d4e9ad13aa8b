/*
 * Loads layouts from JSON text and checks both outcomes: a full widget tree with its animations,
 * or null with a single log line. The good layout is read once and looked up widget by widget,
 * then through the animation manager, which finds animations by the file name given to the loader
 * and forgets them when the tree dies. The bad layouts form a table in which small JSON builders
 * wrap a faulty piece in an otherwise valid file. For each of them the log must name the file and
 * contain a piece of text that tells which rule was broken.
 */
#include "engine/ui/layout_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/ui/animation.h"
#include "engine/ui/animation_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/list_view.h"
#include "ui_fixture.h"

namespace zen::ui {
namespace {

using testing::UiTest;

// Some members are left out on purpose, so that defaults are tested too: "ok" and "icon" have no
// size, and "slide" has no duration. "pulse" has a single key at time 0 and therefore states its
// duration, since a loop needs a positive one.
const std::string kLayout = R"({
  "format": "zen-ui-layout", "version": 1, "designSize": [800, 480],
  "root": { "type": "layout", "name": "root", "size": [800, 480], "children": [
    { "type": "layout", "name": "panel", "position": [100, 50], "size": [400, 300], "touchEnabled": true,
      "children": [
        { "type": "button", "name": "ok", "frame": "btn.png", "pressedFrame": "btn_down.png",
          "position": [200, 40], "anchor": [0.5, 0.5], "zOrder": 3 },
        { "type": "image", "name": "icon", "frame": "img.png", "position": [10, 250], "scale": [2, 0.5],
          "opacity": 128, "visible": false },
        { "type": "label", "name": "title", "font": "no_such_font.fnt", "text": "Hi", "anchor": [0, 0.5] },
        { "type": "listView", "name": "list", "position": [0, 80], "size": [300, 150], "itemSpacing": 4 }
      ] } ] },
  "animations": [
    { "name": "slide", "tracks": [
      { "widget": "panel", "property": "position",
        "keys": [ { "time": 0, "value": [100, 50] }, { "time": 0.5, "value": [300, 50] } ] } ] },
    { "name": "pulse", "loop": true, "duration": 1, "tracks": [
      { "widget": "icon", "property": "opacity", "keys": [ { "time": 0, "value": 0 } ] } ] } ]
})";

TEST_F(UiTest, ReadsEveryWidgetKindWithItsMembersAndAnimations) {
    // The Ref keeps the tree alive for the whole test; the plain pointers below all point into it.
    Ref<Widget> root(loadLayoutFromText(kLayout, "main.ExportJson"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "root");
    EXPECT_EQ(root->contentSize(), Size(800, 480));

    auto* panel = root->findWidget("panel");
    // Each lookup is asserted before use, because a missing name, or a failed cast to the wanted
    // widget kind, gives null.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->position(), Vec2(100, 50));
    EXPECT_TRUE(panel->isTouchEnabled());

    auto* ok = dynamic_cast<Button*>(root->findWidget("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->contentSize(), Size(100, 40));  // the frame's
    EXPECT_EQ(ok->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(ok->localZOrder(), 3);
    // The layout says nothing about touch for "ok": buttons take touches by default, while the
    // image further down does not.
    EXPECT_TRUE(ok->isTouchEnabled());

    auto* icon = dynamic_cast<Image*>(root->findWidget("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(icon->scaleY(), 0.5f);
    EXPECT_EQ(icon->opacity(), 128);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(icon->isTouchEnabled());

    auto* title = dynamic_cast<Label*>(root->findWidget("title"));
    ASSERT_NE(title, nullptr);
    // The label is built and keeps its text although the fixture provides no font under the name
    // the layout gives.
    EXPECT_EQ(title->getText(), "Hi");

    auto* list = dynamic_cast<ListView*>(root->findWidget("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->contentSize(), Size(300, 150));
    EXPECT_FLOAT_EQ(list->itemSpacing(), 4.0f);

    EXPECT_EQ(root->findWidget("root"), nullptr) << "only descendants are searched";
    EXPECT_EQ(root->findWidget("nobody"), nullptr);

    // The size is asserted so that an animation added or dropped by the reader is noticed, not
    // just the two looked up by name.
    ASSERT_EQ(root->animations().size(), 2u);
    Animation* slide = root->animation("slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->duration(), 0.5f) << "the last key when no duration is given";
    EXPECT_FALSE(slide->isLooping());
    EXPECT_TRUE(root->animation("pulse")->isLooping());
    // The manager returns the very object that the root holds, not a second copy of the animation.
    EXPECT_EQ(AnimationManager::instance().getAnimation("main.ExportJson", "slide"), slide);
}

TEST_F(UiTest, TheManagerForgetsALayoutWhoseTreeIsGone) {
    {
        Ref<Widget> root(loadLayoutFromText(kLayout, "gone.ExportJson"));
        // Shows that the layout was registered in the first place; without it the null at the end
        // would prove nothing.
        ASSERT_NE(AnimationManager::instance().getAnimation("gone.ExportJson", "slide"), nullptr);
    }
    // Leaving the block drops only the Ref's hold. The loader's result is also held by the
    // autorelease pool, so the tree dies, and the manager forgets it, only once the pool is
    // drained.
    AutoreleasePool::current().drain();
    EXPECT_EQ(AnimationManager::instance().getAnimation("gone.ExportJson", "slide"), nullptr);
}

// Both arguments are pasted in as raw JSON. The extra text follows the root value directly, so it
// must begin with its own comma, as in ,"extra":0 and it becomes a further top-level member.
std::string withRoot(const std::string& root, const std::string& extra = "") {
    return R"({"format":"zen-ui-layout","version":1,"root":)" + root + extra + "}";
}
// A valid root with one child named "a", for the animation cases: tracks that should find their
// widget name "a", and the one that should not names "b".
const std::string kTwo = R"({"type":"layout","children":[{"type":"layout","name":"a"}]})";

// Gives balanced brackets, so nested(2) is [[]]. The text is valid JSON at any depth and can be
// refused only for how deep it goes or for not being a widget.
std::string nested(int depth) {
    std::string s(static_cast<std::size_t>(depth), '[');
    return s + std::string(static_cast<std::size_t>(depth), ']');
}

// One refused layout. The label identifies the case when a check fails, and the fragment is
// matched anywhere in the line, so it may be a JSON path such as $.root.size or a part of the
// wording.
struct BadCase {
    const char* label;
    std::string text;
    const char* fragment;  // in the one log line
};

// Each case breaks one rule and leaves the rest of the file valid, so the fragment shows that the
// intended check refused it and not an earlier one. A new rule in the reader needs a new row here.
TEST_F(UiTest, BadFilesGiveNullAndOneLogLine) {
    // Paths start at $ for the whole file and count array elements from 0, so a bad first child is
    // $.root.children[0]. Two number cases look alike but differ: 1e999 does not fit a double,
    // while 1e300 does and is still refused, as it is far beyond the range of a float.
    const BadCase cases[] = {
        {"not json", "{ \"format\": ", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"invalid utf-8", withRoot(R"({"type":"layout","name":")" + std::string("\xC3\x28") + "\"}"),
         "not valid JSON"},
        {"no object", "[1, 2]", "$: expected an object"},
        {"wrong format", R"({"format":"other","version":1,"root":{"type":"layout"}})", "$.format"},
        {"wrong version", R"({"format":"zen-ui-layout","version":2,"root":{"type":"layout"}})", "$.version"},
        {"version as text", R"({"format":"zen-ui-layout","version":"1","root":{"type":"layout"}})",
         "$.version"},
        {"missing root", R"({"format":"zen-ui-layout","version":1})", "missing \"root\""},
        {"missing type", withRoot(R"({"name":"x"})"), "missing \"type\""},
        {"unknown type", withRoot(R"({"type":"slider"})"), "unknown widget type"},
        {"unknown member", withRoot(R"({"type":"layout","colour":1})"), "unknown member \"colour\""},
        {"unknown top member", withRoot(kTwo, R"(,"extra":0)"), "unknown member \"extra\""},
        {"name as number", withRoot(R"({"type":"layout","name":5})"), "$.root.name: expected a string"},
        {"position as text", withRoot(R"({"type":"layout","position":"1,2"})"), "$.root.position"},
        {"position of three", withRoot(R"({"type":"layout","position":[1,2,3]})"), "expected [x, y]"},
        {"position of strings", withRoot(R"({"type":"layout","position":["1",2]})"), "$.root.position[0]"},
        {"visible as number", withRoot(R"({"type":"layout","visible":1})"), "expected true or false"},
        {"opacity too big", withRoot(R"({"type":"layout","opacity":256})"), "$.root.opacity"},
        {"opacity fraction", withRoot(R"({"type":"layout","opacity":0.5})"), "$.root.opacity"},
        {"negative size", withRoot(R"({"type":"layout","size":[-1,5]})"), "cannot be negative"},
        {"children not array", withRoot(R"({"type":"layout","children":{}})"), "$.root.children"},
        {"child not object", withRoot(R"({"type":"layout","children":[3]})"), "$.root.children[0]"},
        {"button without frame", withRoot(R"({"type":"button"})"), "needs a \"frame\""},
        {"label without font", withRoot(R"({"type":"label","text":"x"})"), "needs a \"font\""},
        {"number past a double", withRoot(R"({"type":"layout","position":[1e999,0]})"),
         "$.root.position[0]: expected a finite number"},
        {"huge but finite", withRoot(R"({"type":"layout","position":[1e300,0]})"), "finite number"},
        {"huge z order", withRoot(R"({"type":"layout","zOrder":99999999999999999999})"), "$.root.zOrder"},
        {"nesting too deep", withRoot(nested(200)), "nested deeper than"},
        {"widgets too deep",
         [] {
             // Starts with the innermost widget and wraps it 40 times, giving 41 widgets inside
             // each other. All of them are valid, so only the depth can be at fault. The JSON is
             // about 80 levels deep, against 201 for the bracket case above, and both are refused
             // with the same words.
             std::string s = R"({"type":"layout"})";
             for (int i = 0; i < 40; ++i) s = R"({"type":"layout","children":[)" + s + "]}";
             return withRoot(s);
         }(),
         "nested deeper than"},
        {"track naming no widget",
         withRoot(kTwo, R"(,"animations":[{"name":"m","tracks":[{"widget":"b","property":"scale",
            "keys":[{"time":0,"value":[1,1]}]}]}])"),
         "no widget is named \"b\""},
        {"decreasing key times",
         withRoot(kTwo, R"(,"animations":[{"name":"m","tracks":[{"widget":"a","property":"opacity",
            "keys":[{"time":0.5,"value":0},{"time":0.2,"value":9}]}]}])"),
         "key times must increase"},
        {"equal key times",
         withRoot(kTwo, R"(,"animations":[{"name":"m","tracks":[{"widget":"a","property":"opacity",
            "keys":[{"time":0.5,"value":0},{"time":0.5,"value":9}]}]}])"),
         "key times must increase"},
        {"negative key time",
         withRoot(kTwo, R"(,"animations":[{"name":"m","tracks":[{"widget":"a","property":"opacity",
            "keys":[{"time":-1,"value":0}]}]}])"),
         "cannot be negative"},
        {"no keys",
         withRoot(kTwo,
                  R"(,"animations":[{"name":"m","tracks":[{"widget":"a","property":"opacity","keys":[]}]}])"),
         "non-empty array"},
        {"unknown property",
         withRoot(kTwo, R"(,"animations":[{"name":"m","tracks":[{"widget":"a","property":"colour",
            "keys":[{"time":0,"value":0}]}]}])"),
         "unknown property"},
        {"value of the wrong type",
         withRoot(kTwo, R"(,"animations":[{"name":"m","tracks":[{"widget":"a","property":"visible",
            "keys":[{"time":0,"value":1}]}]}])"),
         "keys[0].value"},
        {"track missing keys",
         withRoot(kTwo, R"(,"animations":[{"name":"m","tracks":[{"widget":"a","property":"visible"}]}])"),
         "a track needs"},
        {"animation without name", withRoot(kTwo, R"(,"animations":[{"tracks":[]}])"), "missing \"name\""},
        {"animation named twice",
         withRoot(kTwo, R"(,"animations":[{"name":"m","tracks":[]},{"name":"m","tracks":[]}])"),
         "named twice"},
        {"duration before last key",
         withRoot(kTwo,
                  R"(,"animations":[{"name":"m","duration":0.1,"tracks":[{"widget":"a","property":"opacity",
            "keys":[{"time":0,"value":0},{"time":0.5,"value":9}]}]}])"),
         "shorter than the last key"},
        {"loop of no length", withRoot(kTwo, R"(,"animations":[{"name":"m","loop":true,"tracks":[]}])"),
         "positive duration"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Created anew for each case, so the count below covers only the lines of this load.
        LogCapture logs;
        Widget* root = loadLayoutFromText(c.text, "bad.ExportJson");
        EXPECT_EQ(root, nullptr);
        // Asserted because the checks below read the first line. More than one line fails as well:
        // a refused file must not be reported twice or followed by further complaints.
        ASSERT_EQ(logs.lines().size(), 1u);
        // The name passed to the loader is only a label here, as the text comes from memory, yet
        // it must appear so that a reader of the log can find the file.
        EXPECT_NE(logs.lines()[0].find("bad.ExportJson"), std::string::npos) << logs.lines()[0];
        EXPECT_NE(logs.lines()[0].find(c.fragment), std::string::npos) << logs.lines()[0];
    }
}

// The same promise for the loader that opens a file itself: a path that cannot be read ends in
// null and one line with that path, not in a parse error for empty text.
TEST_F(UiTest, AMissingFileGivesNullAndOneLogLine) {
    LogCapture logs;
    EXPECT_EQ(loadLayout("no/such/layout.ExportJson"), nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("no/such/layout.ExportJson"));
}

}  // namespace
}  // namespace zen::ui
