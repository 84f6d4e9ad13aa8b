#include "engine/base/json_read.h"

namespace zen {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of the \uXXXX escape at text[i] (the backslash), or -1.
long escapedUnit(std::string_view text, std::size_t i) {
    // Also gives -1 when i is at or past the end, so prepareJson may ask about i + 6 without a
    // check of its own.
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
    long unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int h = hexValue(text[k]);
        if (h < 0) return -1;
        unit = unit * 16 + h;
    }
    return unit;
}

bool isHighSurrogate(long u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(long u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Length of the JSON number (RFC 8259 grammar) at text[i], 0 if the bytes
// there are not a complete one.
std::size_t numberLength(std::string_view text, std::size_t i) {
    std::size_t k = i;
    auto digits = [&] {
        const std::size_t from = k;
        while (k < text.size() && isDigit(text[k])) ++k;
        return k > from;
    };
    if (k < text.size() && text[k] == '-') ++k;
    // A leading zero stands alone: "012" gives length 1, and the caller then takes "12" as a
    // second number. The copy becomes "00 ", which is still not valid JSON.
    if (k < text.size() && text[k] == '0') {
        ++k;
    } else if (!digits()) {
        return 0;
    }
    if (k < text.size() && text[k] == '.') {
        ++k;
        if (!digits()) return 0;
    }
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (!digits()) return 0;
    }
    return k - i;
}

}  // namespace

PreparedJson prepareJson(std::string_view text) {
    PreparedJson out;
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        out.refusal = "a NUL byte";
        out.refusalOffset = nul;
        return out;
    }
    out.text.assign(text);
    std::string& t = out.text;
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            if (c == '"') {
                inString = false;
                ++i;
            } else if (c != '\\') {
                ++i;
            } else if (const long unit = escapedUnit(text, i); unit >= 0) {
                if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(text, i + 6))) {
                    i += 12;
                    continue;
                }
                if (isHighSurrogate(unit) || isLowSurrogate(unit)) t.replace(i + 2, 4, "FFFD");
                i += 6;
            } else {
                i += 2;  // any other escape; RapidJSON judges it
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            ++i;
        } else if (c == '-' || isDigit(c)) {
            const std::size_t n = numberLength(text, i);
            if (n == 0) {
                // Not a number, so not JSON: the rest stays as written, for
                // RapidJSON to refuse here. Scanning on inside the token would
                // find pieces of it, blank them (making the token valid) and
                // give every later number the text of an earlier one.
                break;
            }
            out.numbers.emplace_back(text.substr(i, n));
            t[i] = '0';
            for (std::size_t k = i + 1; k < i + n; ++k) t[k] = ' ';
            i += n;
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace zen
