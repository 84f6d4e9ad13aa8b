#pragma once
// Builds widget trees from UI layout files (docs/ui-layout.md). A file that
// cannot be read or does not follow the format gives null and one log line
// naming the file and the fault; nothing is built from it.

#include <string>

#include "engine/ui/layout_description.h"
#include "engine/ui/widget.h"

namespace zen::ui {

// Loads `file` (relative to the resource root) anew on every call. The
// root widget is autoreleased; its animations are registered with the
// AnimationManager under `file`.
Widget* loadLayout(const std::string& file);

// The same from text already in memory.
Widget* loadLayoutFromText(std::string_view text, const std::string& file);

// Builds the tree of a parsed layout; the animations go to the root widget
// (not to the manager).
Widget* buildLayout(const LayoutDesc& layout);

}  // namespace zen::ui
