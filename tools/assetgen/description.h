#pragma once
// The line-based description language of resources/atlas/*.txt and
// resources/look/palette.txt (documented in docs/assets-generated.md).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

struct Op {
    std::string kind;
    std::vector<std::string> args;
    std::map<std::string, std::string> attrs;
    std::string where;  // "file:line" for error messages
};

struct FrameDesc {
    std::string name;
    int width = 0, height = 0;
    std::vector<Op> ops;
    std::string where;
};

using Palette = std::map<std::string, Rgba>;

struct Template {
    std::vector<std::pair<std::string, std::string>> lines;  // text, where
};

// Palette and templates carry over from one file to the next.
struct Description {
    Palette palette;
    std::map<std::string, Template> templates;
    std::vector<FrameDesc> frames;
};

// Splits a line into tokens: whitespace separated, "quoted" with the escapes
// backslash-n, backslash-quote and double backslash. A line whose first
// non-blank character is # is a comment.
std::vector<std::string> tokenize(const std::string& line);

// Calls each(where, tokens, line) for every line of the file that has
// tokens; where is "FILE:LINE" for messages. Throws when the file cannot be read.
using DescriptionLine =
    std::function<void(const std::string& where, std::vector<std::string>& tokens, const std::string& line)>;
void forEachDescriptionLine(const std::string& path, const DescriptionLine& each);

// The pieces of s between the separators ("a:b" -> "a", "b"); a trailing
// separator adds no empty piece.
std::vector<std::string> split(const std::string& s, char sep);

// Reads palette entries, templates and frames from the files in order.
// Throws std::runtime_error with file and line on malformed input.
void parseDescriptionFile(const std::string& path, Description& into);

// A number, or arithmetic on numbers with + - * / and parentheses, so that
// templates can place things relative to their arguments ("$1-8").
// Throws std::runtime_error on anything else.
float evalNumber(const std::string& text);

// "name", "#rrggbb", "#rrggbbaa", each optionally followed by "@alpha".
Rgba parseColour(const std::string& spec, const Palette& palette);

}  // namespace assetgen
