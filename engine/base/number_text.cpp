/*
 * Writes and reads floating-point text with the result types and error codes of std::to_chars and
 * std::from_chars. Where the library offers those for floating point, the public functions call
 * them directly; otherwise they go to the detail functions, which work through snprintf, strtof
 * and strtod. The detail functions are compiled in both cases. Float and double share one
 * implementation there, told apart by isFloat, because the shortest text and the range depend on
 * the type.
 */
#include "engine/base/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zen {

#if defined(__cpp_lib_to_chars)
std::to_chars_result floatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result floatToCharsGeneral(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result floatToChars(char* first, char* last, float value) {
    return detail::shortestToChars(first, last, static_cast<double>(value), true);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
    return detail::shortestToChars(first, last, value, false);
}
std::to_chars_result floatToCharsGeneral(char* first, char* last, double value, int precision) {
    return detail::generalToChars(first, last, value, precision);
}
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    double v = 0;
    const auto r = detail::fromChars(first, last, v, true);
    // Written only on success, so the caller's value survives a failed read.
    if (r.ec == std::errc()) value = static_cast<float>(v);
    return r;
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return detail::fromChars(first, last, value, false);
}
#endif

namespace detail {
namespace {

// Copies the whole text or nothing: when the range is too short, it is left untouched and the
// result is last with value_too_large.
std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    // Like std::to_chars: the characters only, no terminating NUL.
    std::memcpy(first, text.data(), text.size());  // NOLINT(bugprone-not-null-terminated-result)
    return {first + text.size(), std::errc()};
}

// A float is compared as a float: 0.1f comes back from "1e-01", while the same value widened to
// double would need 17 digits.
bool roundTrips(const char* text, double value, bool isFloat) {
    if (isFloat) return std::strtof(text, nullptr) == static_cast<float>(value);
    return std::strtod(text, nullptr) == value;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// word must be in lower case, as only the input's letters are folded. Input that ends before the
// word does is no match.
bool startsNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}

}  // namespace

std::to_chars_result shortestToChars(char* first, char* last, double value, bool isFloat) {
    // Taken from the sign bit because -0.0 < 0 is false; this way negative zero gives "-0".
    const bool negative = std::signbit(value);
    const std::string sign = negative ? "-" : "";
    if (std::isnan(value)) return put(first, last, sign + "nan");
    if (std::isinf(value)) return put(first, last, sign + "inf");
    if (value == 0) return put(first, last, sign + "0");

    // The fewest significant digits that read back as the value; printf
    // rounds correctly, so that text is also the nearest of its length.
    char buf[64];
    // The precision counts digits after the first, so 8 and 16 mean 9 and 17 significant digits.
    // These are enough for any finite float or double to read back exactly, so the last try is
    // good even when no shorter one was.
    const int maxPrecision = isFloat ? 8 : 16;
    for (int p = 0; p <= maxPrecision; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p, std::fabs(value));
        if (roundTrips(buf, std::fabs(value), isFloat)) break;
    }
    // buf: d[.ddd]e±xx
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) digits.push_back(*p);
    // p stands on the 'e', and atoi takes the sign that follows: "1.5e+03" gives the digits "15"
    // and the exponent 3.
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    const int absExp = exponent < 0 ? -exponent : exponent;
    scientific += exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, as in printf. This counts in the length comparison
    // below: 100000 becomes "1e+05", five characters against six, while 10000 ties with "1e+04"
    // and stays fixed.
    if (absExp < 10) scientific += "0";
    scientific += std::to_string(absExp);

    std::string fixed;
    // The exponent places the point. The digits "15" give "1500" with exponent 3, "1.5" with
    // exponent 0 and "0.0015" with exponent -3.
    if (exponent >= n - 1) {
        fixed = digits + std::string(static_cast<std::size_t>(exponent - n + 1), '0');
    } else if (exponent >= 0) {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // A tie goes to fixed notation. Fixed notation of an integer beyond the
    // shortest digits shows the value's exact digits, not zeros.
    if (fixed.size() > scientific.size()) return put(first, last, sign + scientific);
    // For the double 2^60 the shortest digits padded with zeros would be 1152921504606847000;
    // "%.0f" gives 1152921504606846976. The text fits buf, since fixed notation is used only when
    // no longer than the scientific form.
    if (exponent > n - 1) {
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(value));
        fixed = buf;
    }
    return put(first, last, sign + fixed);
}

std::to_chars_result generalToChars(char* first, char* last, double value, int precision) {
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    // snprintf returns the length it needed, so a cut-off text is noticed here. It is refused even
    // when the caller's range could have held it.
    if (n < 0 || n >= static_cast<int>(sizeof buf)) return {last, std::errc::value_too_large};
    return put(first, last, std::string(buf, static_cast<std::size_t>(n)));
}

std::from_chars_result fromChars(const char* first, const char* last, double& value, bool isFloat) {
    // The longest prefix in from_chars's general form; strtod then reads
    // exactly that (it would also take blanks, '+' and hex).
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* body = p;
    bool special = false;
    // The longer word is tried first; otherwise "infinity" would match as "inf" and the returned
    // pointer would stop at "inity".
    if (startsNoCase(p, last, "infinity")) {
        p += 8;
        special = true;
    } else if (startsNoCase(p, last, "inf")) {
        p += 3;
        special = true;
    } else if (startsNoCase(p, last, "nan")) {
        p += 3;
        special = true;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (isDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z')))
                ++q;
            // The bracketed part counts only when it is closed: "nan(12)" is taken whole, while
            // "nan(12" ends after "nan".
            if (q != last && *q == ')') p = q + 1;
        }
    }
    if (!special) {
        int mantissaDigits = 0;
        while (p != last && isDigit(*p)) ++p, ++mantissaDigits;
        if (p != last && *p == '.') {
            ++p;
            while (p != last && isDigit(*p)) ++p, ++mantissaDigits;
        }
        // Digits on one side of the point are enough: "5." and ".5" pass, while "." and "-" fail
        // with the pointer back at first.
        if (mantissaDigits == 0) return {first, std::errc::invalid_argument};
        if (p != last && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q != last && (*q == '+' || *q == '-')) ++q;
            // p moves past the 'e' only once a digit follows, so "2e+x" reads as 2 and the
            // returned pointer stays on the 'e'.
            if (q != last && isDigit(*q)) {
                while (q != last && isDigit(*q)) ++q;
                p = q;
            }
        }
    }
    if (p == body) return {first, std::errc::invalid_argument};
    // The C functions need a terminating NUL, which the caller's range may lack; the copy also
    // stops them from reading beyond the prefix found above.
    const std::string text(first, p);
    // strtof and strtod set errno on a range error but do not clear it, so an old ERANGE would
    // otherwise be taken for theirs.
    errno = 0;
    const double v = isFloat ? static_cast<double>(std::strtof(text.c_str(), nullptr))
                             : std::strtod(text.c_str(), nullptr);
    // Text such as "1e999" was matched in full, so the pointer goes past it and the caller can
    // read on, but value is left as it was.
    if (errno == ERANGE) return {p, std::errc::result_out_of_range};
    value = v;
    return {p, std::errc()};
}

}  // namespace detail
}  // namespace zen
