// The settings file reader on arbitrary bytes. Whatever it accepts, the
// store writes back the way serializeSettings does; that text must read back
// to the same values, or the player's file would be moved aside on the next
// start.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/utf8.h"
#include "engine/storage/settings_format.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zen::SettingValues values;
    std::string error;
    if (!zen::parseSettings(text, &values, &error)) {
        check(values.empty());
        check(!error.empty() && zen::isValidUtf8(error));
        return 0;
    }
    const std::string written = zen::serializeSettings(values);
    check(zen::isValidUtf8(written));
    zen::SettingValues again;
    check(zen::parseSettings(written, &again, &error));
    check(again == values);
    check(zen::serializeSettings(again) == written);
    return 0;
}
