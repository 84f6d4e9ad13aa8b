// The property-list reader on arbitrary bytes: it must return a value or an
// error, never crash, and the tree it returns must be walkable.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/plist.h"
#include "fuzz_check.h"

namespace {

std::size_t walk(const zen::PlistValue& v, int depth) {
    std::size_t n = 1;
    (void)v.asString();
    (void)v.asInt();
    (void)v.asReal();
    (void)v.asBool();
    fuzzing::check(depth <= zen::kMaxPlistDepth + 1);
    for (const auto& child : v.items()) n += walk(child, depth + 1);
    for (const auto& key : v.keys()) (void)v.find(key);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zen::Result<zen::PlistValue> r =
        zen::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r)
        walk(*r, 0);
    else
        fuzzing::check(!r.error().empty());  // a refusal says why
    return 0;
}
