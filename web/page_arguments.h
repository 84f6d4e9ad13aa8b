#pragma once
// The command line the page hands to the program: a list of arguments, each
// passed with its length, so that every byte of a query value (a newline or
// a NUL included) stays inside its one argument, where the command line
// refuses it as it refuses any bad value.

#include <cstdint>
#include <string>
#include <vector>

namespace web {

// `count` arguments laid end to end in `bytes`, `lengths[i]` bytes each.
std::vector<std::string> pageArguments(const char* bytes, const std::int32_t* lengths, int count);

}  // namespace web
