#include "web/page_arguments.h"

#include <cstddef>

namespace web {

std::vector<std::string> pageArguments(const char* bytes, const std::int32_t* lengths, int count) {
    std::vector<std::string> args;
    if (!bytes || !lengths || count <= 0) return args;
    args.reserve(static_cast<std::size_t>(count));
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const auto length = static_cast<std::size_t>(lengths[i] < 0 ? 0 : lengths[i]);
        args.emplace_back(bytes + at, length);
        at += length;
    }
    return args;
}

}  // namespace web
