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
    const zen::Result<zen::SettingValues> values = zen::parseSettings(text);
    if (!values) {
        check(!values.error().empty() && zen::isValidUtf8(values.error()));
        return 0;
    }
    const std::string written = zen::serializeSettings(*values);
    check(zen::isValidUtf8(written));
    const zen::Result<zen::SettingValues> again = zen::parseSettings(written);
    check(again.ok());
    check(*again == *values);
    check(zen::serializeSettings(*again) == written);
    return 0;
}
