#pragma once
// zintrel's command line: one parser for both ways of running the game,
// which also writes --help. Numbers are read strictly (all of the text, in
// decimal, inside the option's range); a bad value names the option, the
// value and what is allowed. An option is one line in parseCommandLine: a
// flag, a path, a number with its range, or one of a few names.

#include <string>
#include <variant>
#include <vector>

#include "runner/launch_options.h"

struct CommandLine {
    LaunchOptions launch;  // both ways of running
    bool headless = false;
    std::string scriptPath;  // headless only
    std::string tracePath;   // headless only
    std::string replayPath;  // a recorded round to watch (headless: to trace)
    std::string verifyPath;  // a recorded round to verify
    DesktopLaunch window;    // the window only
};

// --help, --version, or a command line that cannot run: the process ends
// with `code` after writing `text` (to stdout for 0, to stderr otherwise).
struct CommandLineExit {
    int code = 0;
    std::string text;
};

// `args` without the program name. A missing --resources stays empty (the
// caller knows where the executable is).
std::variant<CommandLine, CommandLineExit> parseCommandLine(const std::vector<std::string>& args);
