#pragma once
// The one way the program writes JSON: RapidJSON's writer (Writer for one
// line, PrettyWriter for the settings file). Texts go in through
// writeJsonText, which replaces ill-formed UTF-8 first: RapidJSON copies
// bytes through unchecked, and what the program writes must stay valid JSON
// whatever a log line, a bridge call or a player's name carried.
//
// Needs zintrel_rapidjson on the include path of the file that includes it.

#include <string>
#include <string_view>

#include <rapidjson/writer.h>

#include "engine/base/utf8.h"

namespace zen {

// Writes `text` as a string value, or as a member's key when `isKey`.
template <class Writer>
bool writeJsonText(Writer& writer, std::string_view text, bool isKey = false) {
    std::string repaired;
    if (!isValidUtf8(text)) {
        repaired = sanitizeUtf8(text);
        text = repaired;
    }
    const auto size = static_cast<rapidjson::SizeType>(text.size());
    return isKey ? writer.Key(text.data(), size) : writer.String(text.data(), size);
}

}  // namespace zen
