#pragma once
#include <vector>

#include "runner/trace.h"

namespace zen {
class Node;
}

namespace runner {

// The node tree under `root` as the trace's `nodes` list: depth first, in
// draw order, with world positions.
std::vector<JsonLine> dumpTree(const zen::Node& root);

}  // namespace runner
