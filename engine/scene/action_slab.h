#pragma once
// Memory for action objects, apart from the rest of the heap.
//
// Games create actions and nodes interleaved (a node, its actions, the next
// node...). Every frame reads every node, but an action's objects only when
// one of its steps ends; from the general heap the actions would spread the
// nodes over several times the memory, and the per-frame passes would wait
// on that many more cache lines. Action objects therefore come from slabs
// of their own, handed out in order, so that the nodes stay close together
// and each node's actions stay close to each other.
//
// Frame thread only, like the rest of the engine core. Freed blocks are kept
// for the next action of their size class; the slabs live as long as the
// process. Sanitizer builds use the general heap, so that its checks keep
// seeing every action.

#include <cstddef>

namespace zen::action_slab {

void* allocate(std::size_t size);
void deallocate(void* block, std::size_t size) noexcept;

}  // namespace zen::action_slab
