#include "engine/base/json_text.h"

#include "engine/base/json_write.h"

namespace zen {
namespace {

// RapidJSON's output stream, appending to a string; turns the hex digits of
// the writer's \u escapes to lower case on the way.
class LowerHexEscapes {
public:
    using Ch = char;

    explicit LowerHexEscapes(std::string& out) : out_(out) {}

    void Put(char c) {
        if (hexLeft_ > 0) {
            --hexLeft_;
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        } else if (afterBackslash_) {
            afterBackslash_ = false;
            if (c == 'u') hexLeft_ = 4;
        } else if (c == '\\') {
            afterBackslash_ = true;
        }
        out_.push_back(c);
    }
    void Flush() {}

private:
    std::string& out_;
    int hexLeft_ = 0;
    bool afterBackslash_ = false;
};

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    LowerHexEscapes stream(out);
    rapidjson::Writer<LowerHexEscapes> writer(stream);
    writeJsonText(writer, text);
}

void appendJsonEscaped(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    appendJsonString(out, text);
    out.pop_back();
    out.erase(start, 1);
}

}  // namespace zen
