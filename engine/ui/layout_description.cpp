/*
 * Turns the JSON text of a layout into a checked LayoutDesc. parseLayout() builds the JSON tree,
 * then Reader walks it from the document down through widgets, animations, tracks and keys,
 * passing along a path such as $.root.children[2] for error messages. All readers share one
 * problem string, and callers test failed() before they rely on what a reader returned. The widget
 * tree is read before the animations, because tracks are checked against its names.
 */
#include "engine/ui/layout_description.h"

#include <algorithm>
#include <utility>

#include "engine/ui/json_tree.h"

namespace zen::ui {
namespace {

constexpr std::string_view kFormat = "zen-ui-layout";
// Compared as an exact integer, so a document that writes it as "1" or 1.0 is refused too.
constexpr int kVersion = 1;

// Reads one document. The first problem found is kept in `problem`; once
// there is one, every reader returns at once with an empty value, so the
// text names the first fault in document order.
class Reader {
public:
    // Empty means no fault so far; parseLayout() decides between result and error by this alone.
    std::string problem;

    LayoutDesc layout(const JsonNode& doc);

private:
    bool failed() const { return !problem.empty(); }
    // Later calls change nothing, so a reader may report a follow-on fault without hiding the
    // first one.
    void bad(const std::string& path, const std::string& what) {
        if (problem.empty()) problem = path + ": " + what;
    }

    // Also false when an earlier fault is pending, even if this node is an object.
    bool object(const JsonNode& n, const std::string& path) {
        if (!n.isObject()) bad(path, "expected an object");
        return !failed();
    }

    // Rejects members the format does not know, so that a misspelt key is an
    // error instead of a silent default.
    bool onlyKnown(const JsonNode& n, const std::string& path,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : n.members) {
            (void)value;
            // The lists at the call sites must grow with the format: a member that is read but not
            // listed is rejected here.
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                bad(path, "unknown member \"" + key + "\"");
                break;
            }
        }
        return !failed();
    }

    float number(const JsonNode& n, const std::string& path) {
        const auto v = n.asFloat();
        if (!v) bad(path, "expected a finite number");
        // The zero only fills the return value; the fault is already recorded.
        return v.value_or(0.0f);
    }

    int integer(const JsonNode& n, const std::string& path, int lo, int hi) {
        const auto v = n.asInt();
        if (!v || *v < lo || *v > hi) {
            bad(path, "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
            // Returning the lower bound keeps callers' narrowing casts in range: an opacity of 300
            // is reported and yields 0.
            return lo;
        }
        return *v;
    }

    std::string text(const JsonNode& n, const std::string& path) {
        if (!n.isString()) bad(path, "expected a string");
        return n.isString() ? n.text : std::string();
    }

    bool boolean(const JsonNode& n, const std::string& path) {
        if (!n.isBool()) bad(path, "expected true or false");
        return n.isBool() && n.boolean;
    }

    Vec2 pair(const JsonNode& n, const std::string& path) {
        if (!n.isArray() || n.items.size() != 2) {
            bad(path, "expected [x, y]");
            return {};
        }
        // Each element gets its own path, so a bad second value is reported at, for example,
        // $.root.position[1].
        const float x = number(n.items[0], path + "[0]");
        const float y = number(n.items[1], path + "[1]");
        return {x, y};
    }

    WidgetKind kindOf(const std::string& name, const std::string& path) {
        if (name == "layout") return WidgetKind::Layout;
        if (name == "button") return WidgetKind::Button;
        if (name == "listView") return WidgetKind::ListView;
        if (name == "label") return WidgetKind::Label;
        if (name == "image") return WidgetKind::Image;
        bad(path, "unknown widget type \"" + name + "\"");
        // A filler that widget() discards, since it tests failed() right after the call.
        return WidgetKind::Layout;
    }

    WidgetDesc widget(const JsonNode& n, const std::string& path);
    TrackProperty propertyOf(const std::string& name, const std::string& path);
    Keyframe key(const JsonNode& n, TrackProperty property, const std::string& path);
    TrackDesc track(const JsonNode& n, const std::string& path);
    AnimationDesc animation(const JsonNode& n, const std::string& path);
};

// Reads the type first, then the other members in document order, and calls itself for children.
// The parser's nesting cap bounds that recursion.
WidgetDesc Reader::widget(const JsonNode& n, const std::string& path) {
    if (!object(n, path)) return {};
    // One list serves all widget kinds, so a member that means nothing to this kind, such as a
    // font on an image, is accepted.
    if (!onlyKnown(n, path,
                   {"type", "name", "position", "size", "anchor", "scale", "zOrder", "visible", "opacity",
                    "touchEnabled", "frame", "pressedFrame", "text", "font", "itemSpacing", "children"}))
        return {};
    WidgetDesc w;
    // Looked up separately, so the kind is known wherever the type stands among the members; the
    // loop below has no branch for it.
    const JsonNode* type = n.find("type");
    if (!type) {
        bad(path, "missing \"type\"");
        return {};
    }
    const std::string typeName = text(*type, path + ".type");
    if (failed()) return {};
    w.kind = kindOf(typeName, path + ".type");
    if (failed()) return {};
    for (const auto& [key, v] : n.members) {
        const std::string at = path + "." + key;
        if (key == "name")
            w.name = text(v, at);
        else if (key == "position")
            w.position = pair(v, at);
        else if (key == "size") {
            const Vec2 s = pair(v, at);
            if (!failed() && (s.x < 0 || s.y < 0)) bad(at, "a size cannot be negative");
            w.size = {s.x, s.y};
        } else if (key == "anchor")
            w.anchor = pair(v, at);
        else if (key == "scale")
            w.scale = pair(v, at);
        else if (key == "zOrder")
            w.zOrder = integer(v, at, -100000, 100000);
        else if (key == "visible")
            w.visible = boolean(v, at);
        else if (key == "opacity")
            w.opacity = static_cast<std::uint8_t>(integer(v, at, 0, 255));
        else if (key == "touchEnabled")
            w.touchEnabled = boolean(v, at);
        else if (key == "frame")
            w.frame = text(v, at);
        else if (key == "pressedFrame")
            w.pressedFrame = text(v, at);
        else if (key == "text")
            w.text = text(v, at);
        else if (key == "font")
            w.font = text(v, at);
        else if (key == "itemSpacing")
            w.itemSpacing = number(v, at);
        else if (key == "children") {
            if (!v.isArray()) bad(at, "expected an array");
            // Ends at the first faulty child, and the index in the path tells which one it was.
            for (std::size_t i = 0; !failed() && i < v.items.size(); ++i)
                w.children.push_back(widget(v.items[i], at + "[" + std::to_string(i) + "]"));
        }
        // Tested after each member, so the next one is not read once a fault is known.
        if (failed()) return {};
    }
    // These checks wait until the loop is done, because members may come in any order. An empty
    // string counts as missing.
    if ((w.kind == WidgetKind::Image || w.kind == WidgetKind::Button) && w.frame.empty())
        bad(path, "an image or button needs a \"frame\"");
    if (w.kind == WidgetKind::Label && w.font.empty()) bad(path, "a label needs a \"font\"");
    if (failed()) return {};
    return w;
}

TrackProperty Reader::propertyOf(const std::string& name, const std::string& path) {
    if (name == "position") return TrackProperty::Position;
    if (name == "scale") return TrackProperty::Scale;
    if (name == "opacity") return TrackProperty::Opacity;
    if (name == "visible") return TrackProperty::Visible;
    bad(path, "unknown property \"" + name + "\"");
    return TrackProperty::Position;
}

// Reads one key, whose value takes the form the track's property calls for. Opacity and visibility
// use only value.x, which is also the only part Animation::apply() reads for them.
Keyframe Reader::key(const JsonNode& n, TrackProperty property, const std::string& path) {
    if (!object(n, path) || !onlyKnown(n, path, {"time", "value"})) return {};
    const JsonNode* time = n.find("time");
    const JsonNode* value = n.find("value");
    if (!time || !value) {
        bad(path, "a key needs \"time\" and \"value\"");
        return {};
    }
    Keyframe k;
    k.time = number(*time, path + ".time");
    if (failed()) return {};
    if (k.time < 0) {
        bad(path + ".time", "a time cannot be negative");
        return {};
    }
    const std::string at = path + ".value";
    switch (property) {
        case TrackProperty::Position:
        case TrackProperty::Scale:
            k.value = pair(*value, at);
            break;
        case TrackProperty::Opacity:
            k.value.x = static_cast<float>(integer(*value, at, 0, 255));
            break;
        case TrackProperty::Visible:
            // Stored as 1 or 0 so that all properties share one key type; playback tests it
            // against zero.
            k.value.x = boolean(*value, at) ? 1.0f : 0.0f;
            break;
    }
    return k;
}

TrackDesc Reader::track(const JsonNode& n, const std::string& path) {
    if (!object(n, path) || !onlyKnown(n, path, {"widget", "property", "keys"})) return {};
    const JsonNode* w = n.find("widget");
    const JsonNode* p = n.find("property");
    const JsonNode* keys = n.find("keys");
    if (!w || !p || !keys) {
        bad(path, "a track needs \"widget\", \"property\" and \"keys\"");
        return {};
    }
    TrackDesc t;
    t.widget = text(*w, path + ".widget");
    if (failed()) return {};
    const std::string property = text(*p, path + ".property");
    if (failed()) return {};
    // Must be known before the keys are read, since it decides whether a value is a pair, an
    // integer or a boolean.
    t.property = propertyOf(property, path + ".property");
    if (failed()) return {};
    // An empty list would break later code: animation() takes the last key's time, and playback
    // reads the first key without a check.
    if (!keys->isArray() || keys->items.empty()) {
        bad(path + ".keys", "expected a non-empty array");
        return {};
    }
    for (std::size_t i = 0; i < keys->items.size(); ++i) {
        const std::string at = path + ".keys[" + std::to_string(i) + "]";
        t.keys.push_back(key(keys->items[i], t.property, at));
        if (failed()) return {};
        // Strict order keeps the time between neighbours above zero, which interpolation divides
        // by. Times 0, 0.5, 0.5 fail at keys[2].
        if (i > 0 && t.keys[i].time <= t.keys[i - 1].time) {
            bad(at + ".time", "key times must increase");
            return {};
        }
    }
    return t;
}

AnimationDesc Reader::animation(const JsonNode& n, const std::string& path) {
    if (!object(n, path) || !onlyKnown(n, path, {"name", "loop", "duration", "tracks"})) return {};
    AnimationDesc a;
    const JsonNode* name = n.find("name");
    if (!name) {
        bad(path, "missing \"name\"");
        return {};
    }
    a.name = text(*name, path + ".name");
    if (failed()) return {};
    if (a.name.empty()) {
        bad(path + ".name", "an animation needs a name");
        return {};
    }
    // When the member is absent, the description's own default stays.
    if (const JsonNode* loop = n.find("loop")) a.loop = boolean(*loop, path + ".loop");
    if (failed()) return {};
    const JsonNode* tracks = n.find("tracks");
    if (!tracks || !tracks->isArray()) {
        bad(path + ".tracks", "expected an array");
        return {};
    }
    // Collects the latest key time over all tracks: tracks ending at 1.5 and 2 give 2. With no
    // tracks it stays 0.
    float last = 0.0f;
    for (std::size_t i = 0; i < tracks->items.size(); ++i) {
        a.tracks.push_back(track(tracks->items[i], path + ".tracks[" + std::to_string(i) + "]"));
        if (failed()) return {};
        last = std::max(last, a.tracks.back().keys.back().time);
    }
    a.duration = last;
    // An explicit duration may only lengthen the animation. With the last key at 2, a duration of
    // 3 holds the final values for one more second, while 1.5 is refused.
    if (const JsonNode* d = n.find("duration")) {
        a.duration = number(*d, path + ".duration");
        if (failed()) return {};
        if (a.duration < last) {
            bad(path + ".duration", "shorter than the last key");
            return {};
        }
    }
    // A repeat of zero length could not advance. This catches a loop whose keys all lie at time 0,
    // or one without tracks, when no longer duration is given.
    if (a.loop && a.duration <= 0.0f) bad(path, "a looping animation needs a positive duration");
    if (failed()) return {};
    return a;
}

// Gathers names from the whole subtree, parents before children. Unnamed widgets are left out, so
// a track with an empty widget name matches nothing.
void collectNames(const WidgetDesc& w, std::vector<std::string>& names) {
    if (!w.name.empty()) names.push_back(w.name);
    for (const WidgetDesc& c : w.children) collectNames(c, names);
}

LayoutDesc Reader::layout(const JsonNode& doc) {
    if (!object(doc, "$") || !onlyKnown(doc, "$", {"format", "version", "designSize", "root", "animations"}))
        return {};
    const JsonNode* format = doc.find("format");
    if (!format || !format->isString() || format->text != kFormat) {
        bad("$.format", "expected \"" + std::string(kFormat) + "\"");
        return {};
    }
    const JsonNode* version = doc.find("version");
    // A version that is no integer gives an empty optional, which compares unequal to the number
    // and is refused as well.
    if (!version || version->asInt() != kVersion) {
        bad("$.version", "unsupported version");
        return {};
    }
    LayoutDesc out;
    // Optional; without it the description keeps its default size.
    if (const JsonNode* d = doc.find("designSize")) {
        const Vec2 s = pair(*d, "$.designSize");
        if (failed()) return {};
        out.designSize = {s.x, s.y};
    }
    const JsonNode* root = doc.find("root");
    if (!root) {
        bad("$", "missing \"root\"");
        return {};
    }
    out.root = widget(*root, "$.root");
    if (failed()) return {};
    // Filled once the tree is complete, so a track may refer to a widget at any depth.
    std::vector<std::string> names;
    collectNames(out.root, names);
    if (const JsonNode* anims = doc.find("animations")) {
        if (!anims->isArray()) {
            bad("$.animations", "expected an array");
            return {};
        }
        for (std::size_t i = 0; i < anims->items.size(); ++i) {
            const std::string at = "$.animations[" + std::to_string(i) + "]";
            AnimationDesc a = animation(anims->items[i], at);
            if (failed()) return {};
            // Animations are looked up by name, so a second one of the same name would be
            // ambiguous.
            for (const AnimationDesc& earlier : out.animations)
                if (earlier.name == a.name) {
                    bad(at + ".name", "animation \"" + a.name + "\" is named twice");
                    return {};
                }
            // Checked here because track() sees only its own JSON and does not know the widget
            // names.
            for (std::size_t t = 0; t < a.tracks.size(); ++t)
                if (std::find(names.begin(), names.end(), a.tracks[t].widget) == names.end()) {
                    bad(at + ".tracks[" + std::to_string(t) + "].widget",
                        "no widget is named \"" + a.tracks[t].widget + "\"");
                    return {};
                }
            // Moved only after both checks, which still read the name and the tracks.
            out.animations.push_back(std::move(a));
        }
    }
    return out;
}

}  // namespace

// Puts the caller's label before either kind of error. With "menu.json" as the label, a message
// can read: menu.json: $.root.size: a size cannot be negative.
Result<LayoutDesc> parseLayout(std::string_view source, std::string_view where) {
    Result<JsonNode> json = parseJson(source);
    if (!json) return fail(std::string(where) + ": not valid JSON: " + json.error());
    Reader reader;
    LayoutDesc layout = reader.layout(*json);
    // The description itself cannot show a failure, since a failed read returns an ordinary empty
    // one.
    if (!reader.problem.empty()) return fail(std::string(where) + ": " + reader.problem);
    return layout;
}

}  // namespace zen::ui
