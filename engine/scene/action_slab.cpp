#include "engine/scene/action_pool.h"

#include <new>

namespace zen::action_pool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;  // keeps every block 16-byte aligned
constexpr std::size_t kClasses = 16;  // blocks up to 256 bytes; larger ones use the heap
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* free[kClasses] = {};
    char* cursor = nullptr;
    char* end = nullptr;
};

// Never destroyed: actions may be released during static destruction.
Pools& pools() {
    static Pools* p = new Pools();
    return *p;
}

std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kGranule * kClasses) return ::operator new(size);
    Pools& p = pools();
    const std::size_t c = classOf(size);
    if (FreeBlock* b = p.free[c]) {
        p.free[c] = b->next;
        return b;
    }
    const std::size_t bytes = (c + 1) * kGranule;
    if (static_cast<std::size_t>(p.end - p.cursor) < bytes) {
        // The old slab's tail (under 256 bytes) stays unused.
        p.cursor = static_cast<char*>(::operator new(kSlabBytes));
        p.end = p.cursor + kSlabBytes;
    }
    void* block = p.cursor;
    p.cursor += bytes;
    return block;
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kGranule * kClasses) {
        ::operator delete(block);
        return;
    }
    Pools& p = pools();
    auto* b = static_cast<FreeBlock*>(block);
    const std::size_t c = classOf(size);
    b->next = p.free[c];
    p.free[c] = b;
}

}  // namespace zen::action_pool
