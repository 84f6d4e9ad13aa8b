#include "game/play/PlayColumns.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "game/kit/QEL_ClickSprite.h"
#include "game/play/SlideLayer.h"
#include "game/play/TapLayer.h"

namespace {

enum class ColumnClass { None, Tap, Slide };

// Asked of every node in every frame (the bot and the key mapping look for
// the columns): a class is told by one dynamic_cast, the first time it is
// met, and by its type's address from then on.
ColumnClass columnClassOf(const zen::Node& node) {
    thread_local std::vector<std::pair<const std::type_info*, ColumnClass>> known;
    const std::type_info* type = &typeid(node);
    for (const auto& [t, c] : known)
        if (t == type) return c;
    const ColumnClass c = dynamic_cast<const TapLayer*>(&node)     ? ColumnClass::Tap
                          : dynamic_cast<const SlideLayer*>(&node) ? ColumnClass::Slide
                                                                   : ColumnClass::None;
    known.emplace_back(type, c);
    return c;
}

}  // namespace

std::optional<PlayColumn> playColumnOf(const zen::Node& node) {
    const ColumnClass kind = columnClassOf(node);
    if (kind == ColumnClass::None) return std::nullopt;
    if (kind == ColumnClass::Tap) {
        const auto* tap = static_cast<const TapLayer*>(&node);
        PlayColumn column;
        column.kind = PlayColumn::Kind::Tap;
        column.target = tap->tapCircle;
        return column;
    }
    const auto* slide = static_cast<const SlideLayer*>(&node);
    PlayColumn column;
    column.kind = PlayColumn::Kind::Slide;
    column.knob = slide->slider;
    column.arrow = slide->arrow;
    column.track = slide->slideArea;
    return column;
}
