// The UI layout reader on arbitrary bytes. Whatever it accepts must keep the
// promises the widget builder and the animations rely on, and must build and
// animate without fault.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/ui/animation.h"
#include "engine/ui/json_tree.h"
#include "engine/ui/layout_reader.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool finite(zen::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Walks the tree depth first, with the root at depth 0, and gathers the non-empty names on the
// way. A track that names an empty widget therefore finds no match and fails below.
void collect(const zen::ui::WidgetDesc& w, std::vector<std::string>& names, int depth) {
    check(depth <= zen::ui::kMaxJsonDepth);
    check(finite(w.position) && finite(w.anchor) && finite(w.scale) && std::isfinite(w.itemSpacing));
    check(w.size.width >= 0 && w.size.height >= 0);
    if (w.kind == zen::ui::WidgetKind::Button || w.kind == zen::ui::WidgetKind::Image) check(!w.frame.empty());
    if (w.kind == zen::ui::WidgetKind::Label) check(!w.font.empty());
    if (!w.name.empty()) names.push_back(w.name);
    for (const zen::ui::WidgetDesc& c : w.children) collect(c, names, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Missing frames and fonts are logged once each; that is not a fault.
    static const bool quiet = [] {
        zen::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;

    const zen::Result<zen::ui::LayoutDesc> r =
        zen::ui::parseLayout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!r) {
        check(!r.error().empty());
        return 0;
    }
    const zen::ui::LayoutDesc& layout = *r;
    std::vector<std::string> names;
    // The names must be complete before the tracks are checked against them.
    collect(layout.root, names, 0);
    for (const zen::ui::AnimationDesc& a : layout.animations) {
        check(!a.name.empty() && std::isfinite(a.duration) && a.duration >= 0);
        // A duration of zero passes for an animation that plays once, not for one that loops.
        check(!a.loop || a.duration > 0);
        for (const zen::ui::TrackDesc& t : a.tracks) {
            check(std::find(names.begin(), names.end(), t.widget) != names.end());
            // The empty test comes first because back() needs at least one key. Bounding the last
            // time bounds them all, as the loop below insists on rising times.
            check(!t.keys.empty() && t.keys.back().time <= a.duration);
            for (std::size_t i = 0; i < t.keys.size(); ++i) {
                check(t.keys[i].time >= 0 && finite(t.keys[i].value));
                // Equal times fail as well, so two neighbouring keys have a gap between them.
                if (i > 0) check(t.keys[i].time > t.keys[i - 1].time);
            }
        }
    }

    {
        zen::Ref<zen::ui::Widget> root(zen::ui::buildLayout(layout));
        check(root && root->animations().size() == layout.animations.size());
        // Factor 2 asks for a time past the end; with a duration of zero all five calls use time
        // 0.
        for (const zen::Ref<zen::ui::Animation>& a : root->animations())
            for (float f : {0.0f, 0.25f, 0.5f, 1.0f, 2.0f}) a->apply(f * a->duration());
    }
    // The block above has already let go of the root; draining here keeps autoreleased objects
    // from piling up over many inputs.
    zen::AutoreleasePool::current().drain();
    return 0;
}
