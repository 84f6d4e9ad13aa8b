#pragma once
// The settings file format (docs/settings.md): a JSON object with a version
// and the values as native JSON types.

#include <string>
#include <string_view>

#include "engine/base/result.h"
#include "engine/base/utf8.h"
#include "engine/storage/settings_store.h"

namespace zen {

inline constexpr int kSettingsFormatVersion = 1;

// Strict: anything this code would not have written is rejected, with the
// reason as the error.
Result<SettingValues> parseSettings(std::string_view text);
// Keys sorted, two-space indent, trailing newline.
std::string serializeSettings(const SettingValues& values);

// Text fit for one log line: at most 64 bytes (cut at a character boundary),
// control characters as \xNN, invalid UTF-8 replaced.
std::string printableText(std::string_view text);

}  // namespace zen
