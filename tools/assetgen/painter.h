#pragma once
// Executes the drawing operations of a described frame on a canvas.
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/description.h"
#include "tools/assetgen/text.h"

namespace assetgen {

// Throws std::runtime_error naming the frame's file and line on a bad operation.
Canvas paintFrame(const FrameDesc& frame, const Palette& palette, FontLibrary& fonts);

// A colour or a v:/h:/r: gradient spanning box.
Paint parsePaint(const std::string& spec, const Palette& palette, const Bounds& box);

// One operation onto an existing canvas (the bumper draws with these too).
void paintOp(Canvas& canvas, const Op& op, const Palette& palette, FontLibrary& fonts);

}  // namespace assetgen
