/*
 * Hands out small blocks from 64 KiB slabs and recycles them through one free list per size class.
 * A request first takes the block freed last in its class, then cuts a new one from the current
 * slab, which all classes share. Empty and large requests go to the general heap in both
 * functions, so a block must be freed with the size it was allocated with.
 */
#include "engine/scene/action_slab.h"

#include <new>

namespace zen::action_slab {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSlabbed = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSlabbed = false;
#else
constexpr bool kSlabbed = true;
#endif
#else
constexpr bool kSlabbed = true;
#endif

constexpr std::size_t kGranule = 16;  // keeps every block 16-byte aligned
constexpr std::size_t kClasses = 16;  // blocks up to 256 bytes; larger ones use the heap
constexpr std::size_t kSlabBytes = 64 * 1024;

// The link lives inside the freed block itself; even the smallest block, 16 bytes, has room for
// it.
struct FreeBlock {
    FreeBlock* next;
};

struct Slabs {
    FreeBlock* free[kClasses] = {};
    char* cursor = nullptr;
    char* end = nullptr;
};

// Never destroyed: actions may be released during static destruction.
Slabs& slabs() {
    static Slabs* p = new Slabs();
    return *p;
}

// Rounds up to whole granules and counts from zero: 16 bytes give class 0, 17 give class 1, 256
// give class 15. A size of 0 would wrap around, so callers filter it out first.
std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* allocate(std::size_t size) {
    if (!kSlabbed || size == 0 || size > kGranule * kClasses) return ::operator new(size);
    Slabs& p = slabs();
    const std::size_t c = classOf(size);
    if (FreeBlock* b = p.free[c]) {
        p.free[c] = b->next;
        return b;
    }
    const std::size_t bytes = (c + 1) * kGranule;
    // Also true on the first call, when both pointers are null and the space left is 0.
    if (static_cast<std::size_t>(p.end - p.cursor) < bytes) {
        // The old slab's tail (under 256 bytes) stays unused.
        p.cursor = static_cast<char*>(::operator new(kSlabBytes));
        p.end = p.cursor + kSlabBytes;
    }
    void* block = p.cursor;
    p.cursor += bytes;
    return block;
}

void deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kSlabbed || size == 0 || size > kGranule * kClasses) {
        ::operator delete(block);
        return;
    }
    Slabs& p = slabs();
    auto* b = static_cast<FreeBlock*>(block);
    const std::size_t c = classOf(size);
    b->next = p.free[c];
    p.free[c] = b;
}

}  // namespace zen::action_slab
