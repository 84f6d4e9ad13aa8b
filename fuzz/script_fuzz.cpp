// The headless runner's script parser on arbitrary bytes: a script or the
// first bad line, never a crash; every line it keeps is a line of the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "fuzz_check.h"
#include "runner/script.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    const auto parsed = runner::parseScript(text);
    if (!parsed) {
        // "LINE: why", with the line inside the script.
        const std::string& e = parsed.error();
        const std::size_t colon = e.find(": ");
        check(colon != std::string::npos && colon > 0 && colon + 2 < e.size());
        const int line = std::atoi(e.substr(0, colon).c_str());
        check(line >= 1 && line <= lines);
        return 0;
    }
    int previous = 0;
    for (const runner::ScriptLine& line : parsed->lines) {
        check(line.line > previous && line.line <= lines);
        previous = line.line;
        if (const auto* f = std::get_if<runner::FramesCmd>(&line.command)) check(f->frames >= 0);
    }
    return 0;
}
