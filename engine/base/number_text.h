#pragma once
// Floating-point numbers to and from text with the rules of std::to_chars and
// std::from_chars: C-locale, shortest text that reads back as the same value,
// no leading blanks or '+'. Traces and data files go through these, so one
// game writes the same bytes wherever it runs, also with a standard library
// that lacks the floating-point overloads (its own implementation then takes
// over; the tests hold it to the standard library's output).

#include <charconv>
#include <system_error>

namespace zen {

// Shortest round-trip text, fixed or scientific, whichever is shorter.
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);
// printf's "%.<precision>g".
std::to_chars_result floatToCharsGeneral(char* first, char* last, double value, int precision);

std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);

// The stand-ins, used where the standard library has no floating-point
// overloads; always built so the tests can compare them with it.
namespace detail {
std::to_chars_result shortestToChars(char* first, char* last, double value, bool isFloat);
std::to_chars_result generalToChars(char* first, char* last, double value, int precision);
std::from_chars_result fromChars(const char* first, const char* last, double& value, bool isFloat);
}  // namespace detail

}  // namespace zen
