#include "engine/assets/system_font.h"

#include <utility>

namespace zen {
namespace {

DefaultFontFinder& installed() {
    static DefaultFontFinder finder;
    return finder;
}

}  // namespace

std::string findDefaultFontFile() {
    const DefaultFontFinder& finder = installed();
    return finder ? finder() : std::string();
}

DefaultFontFinder setDefaultFontFinder(DefaultFontFinder finder) {
    return std::exchange(installed(), std::move(finder));
}

}  // namespace zen
