#pragma once
// A failed property stops the fuzzer at once, with the input that broke it.

namespace fuzzing {

inline void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace fuzzing
