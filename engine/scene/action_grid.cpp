/*
 * Shakes a node's grid by overwriting its vertex offsets on every update. The grid is made at the
 * start, fetched again by each update and dropped by stop.
 */
#include "engine/scene/action_grid.h"

#include <algorithm>

#include "engine/scene/engine_random.h"
#include "engine/scene/node.h"

namespace zen {

// Clamped so the grid has at least one cell and -range_..range_ is never reversed: a range of -5
// becomes 0, which means no shaking.
Shaky3D::Shaky3D(float duration, int columns, int rows, int range, bool shakeZ)
    : ActionInterval(duration),
      columns_(std::max(1, columns)),
      rows_(std::max(1, rows)),
      range_(std::max(0, range)),
      shakeZ_(shakeZ) {}

Shaky3D* Shaky3D::create(float duration, int gridColumns, int gridRows, int range, bool shakeZ) {
    return autoreleased<Shaky3D>(duration, gridColumns, gridRows, range, shakeZ);
}

void Shaky3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    target->ensureGrid(columns_, rows_);
}

void Shaky3D::stop() {
    if (target_) target_->dropGrid();
    ActionInterval::stop();
}

void Shaky3D::update(float) {
    GridState& grid = target_->ensureGrid(columns_, rows_);
    EngineRandom& random = engineRandom();
    // Offsets are replaced, not added up. A vertex takes two draws, or three with shakeZ_, from
    // the shared generator.
    for (GridOffset& v : grid.offsets) {
        v.x = static_cast<float>(random.range(-range_, range_));
        v.y = static_cast<float>(random.range(-range_, range_));
        v.z = shakeZ_ ? static_cast<float>(random.range(-range_, range_)) : 0.0f;
    }
}

}  // namespace zen
