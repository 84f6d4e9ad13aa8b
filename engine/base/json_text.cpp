/*
 * Escapes text one UTF-8 step at a time: valid ASCII goes through the escape switch, and
 * everything else, valid or not, goes to appendRepairedUtf8. Both public functions append to what
 * out already holds, so a longer document can be built in one string.
 */
#include "engine/base/json_text.h"

#include "engine/base/utf8.h"

namespace zen {
namespace {

void appendEscapedAscii(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
    }
}

}  // namespace

void appendJsonEscaped(std::string& out, std::string_view text) {
    forEachUtf8(text, [&](std::size_t at, const Utf8Step& step) {
        if (step.valid && step.codePoint < 0x80) {
            appendEscapedAscii(out, static_cast<unsigned char>(step.codePoint));
        } else {
            appendRepairedUtf8(out, text, at, step);
        }
    });
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    appendJsonEscaped(out, text);
    out += '"';
}

}  // namespace zen
