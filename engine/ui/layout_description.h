#pragma once
// The typed form of a UI layout file (docs/ui-layout.md): a widget tree and
// the named animations that move it. Parsing is separate from building nodes
// so that the format can be checked (and fuzzed) without an engine.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/result.h"

namespace zen::ui {

enum class WidgetKind { Layout, Button, ListView, Label, Image };

struct WidgetDesc {
    WidgetKind kind = WidgetKind::Layout;
    std::string name;
    Vec2 position;
    Size size;
    Vec2 anchor;
    Vec2 scale{1.0f, 1.0f};
    int zOrder = 0;
    bool visible = true;
    std::uint8_t opacity = 255;
    // Layouts and buttons default to false and true; the file may override.
    std::optional<bool> touchEnabled;
    // Button and image: sprite-frame names. A button without a pressed frame
    // darkens while held.
    std::string frame;
    std::string pressedFrame;
    // Label.
    std::string text;
    std::string font;
    // List view: the gap between items.
    float itemSpacing = 0.0f;
    std::vector<WidgetDesc> children;
};

enum class TrackProperty { Position, Scale, Opacity, Visible };

struct Keyframe {
    float time = 0.0f;
    // Position and scale use x and y; opacity uses x (0-255); visibility
    // uses x != 0.
    Vec2 value;
};

struct TrackDesc {
    std::string widget;
    TrackProperty property = TrackProperty::Position;
    // Strictly increasing times.
    std::vector<Keyframe> keys;
};

struct AnimationDesc {
    std::string name;
    bool loop = false;
    // The last key time when the file gives none.
    float duration = 0.0f;
    std::vector<TrackDesc> tracks;
};

struct LayoutDesc {
    Size designSize{800.0f, 480.0f};
    WidgetDesc root;
    std::vector<AnimationDesc> animations;
};

// `where` names the source in the error text: "where: what".
Result<LayoutDesc> parseLayout(std::string_view text, std::string_view where);

}  // namespace zen::ui
