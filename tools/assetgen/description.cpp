/*
 * Turns description text into the palette, templates and frames of a Description.
 * forEachDescriptionLine reads a file and passes each tokenized line to a callback; the callback
 * in parseDescriptionFile is a small state machine that stands at top level, inside a frame, or
 * recording a template, with end leading back to top level. Drawing lines become Ops kept in file
 * order, their arguments still text; evalNumber and parseColour turn such text into values.
 * Colours and templates must be defined above the line that refers to them, so the order of lines
 * and of files matters.
 */
#include "tools/assetgen/description.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// The whole string has to be consumed: "12px" stops at the p and fails, as do an empty string, a
// leading space or plus sign, and a value too large for int.
int toInt(const std::string& s, const std::string& where) {
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) fail(where, "not a whole number: " + s);
    return v;
}

// Replaces $1, $2 and so on with the arguments of a use line. A placeholder without a matching
// argument stays in the text as it is.
std::string substitute(std::string line, const std::vector<std::string>& args) {
    // Counting down matters: with ten or more arguments, $1 handled first would also match the
    // start of $10. An inserted argument that itself contains a lower placeholder is expanded in a
    // later pass.
    for (std::size_t i = args.size(); i-- > 0;) {  // $10 before $1 would need care; nine is enough
        const std::string key = "$" + std::to_string(i + 1);
        // The search resumes behind the inserted text, so an argument that contains its own
        // placeholder cannot loop forever.
        for (std::size_t at = line.find(key); at != std::string::npos;
             at = line.find(key, at + args[i].size()))
            line.replace(at, key.size(), args[i]);
    }
    return line;
}

// Needs at least one token, since the first becomes the kind; both call sites rule out empty
// lists.
void addOp(FrameDesc& frame, const std::vector<std::string>& tokens, const std::string& where) {
    Op op;
    op.kind = tokens[0];
    op.where = where;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        const auto eq = t.find('=');
        // The first = splits, so a=b=c gives key a with value b=c. A token starting with = has no
        // key and stays positional. A repeated key keeps its last value.
        if (eq != std::string::npos && eq > 0 && t[0] != '"')
            op.attrs[t.substr(0, eq)] = t.substr(eq + 1);
        else
            op.args.push_back(t);
    }
    frame.ops.push_back(std::move(op));
}

// Recursive descent with one method per precedence level: sum calls product, product calls unary,
// and unary calls sum again inside parentheses. For "100-8*2", sum takes 100, then product yields
// 16, giving 84. It keeps a reference to the text, so the string must outlive the object.
class Expr {
public:
    explicit Expr(const std::string& s) : s_(s) {}
    float parse() {
        const float v = sum();
        skip();
        // Leftover text is an error: "1e3" reads 1 and stops at the e, because unary collects just
        // digits and dots.
        if (i_ != s_.size()) bad();
        return v;
    }

private:
    [[noreturn]] void bad() const { throw std::runtime_error("not a number: " + s_); }
    void skip() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    float sum() {
        float v = product();
        // Looping rather than recursing makes operators group from the left: 10-4-3 is 3, not 9.
        for (skip(); i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-'); skip()) {
            const char op = s_[i_++];
            const float r = product();
            v = op == '+' ? v + r : v - r;
        }
        return v;
    }
    float product() {
        float v = unary();
        for (skip(); i_ < s_.size() && (s_[i_] == '*' || s_[i_] == '/'); skip()) {
            const char op = s_[i_++];
            const float r = unary();
            v = op == '*' ? v * r : v / r;
        }
        return v;
    }
    float unary() {
        skip();
        if (i_ < s_.size() && s_[i_] == '-') {
            ++i_;
            // Recursion allows repeated signs, so 2--3 is 5. The sign binds tighter than * and /.
            return -unary();
        }
        if (i_ < s_.size() && s_[i_] == '(') {
            ++i_;
            const float v = sum();
            skip();
            if (i_ >= s_.size() || s_[i_] != ')') bad();
            ++i_;
            return v;
        }
        const std::size_t start = i_;
        while (i_ < s_.size() && ((s_[i_] >= '0' && s_[i_] <= '9') || s_[i_] == '.')) ++i_;
        if (start == i_) bad();
        float v = 0;
        const auto [p, ec] = std::from_chars(s_.data() + start, s_.data() + i_, v);
        // The scan above accepts any run of digits and dots; from_chars stops at the second dot of
        // 1.2.3, and the pointer check rejects it.
        if (ec != std::errc() || p != s_.data() + i_) bad();
        return v;
    }
    const std::string& s_;
    std::size_t i_ = 0;
};

}  // namespace

float evalNumber(const std::string& text) {
    return Expr(text).parse();
}

void forEachDescriptionLine(const std::string& path, const DescriptionLine& each) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the reported number matches what an editor shows.
        ++number;
        std::vector<std::string> tokens = tokenize(line);
        if (tokens.empty()) continue;
        each(path + ":" + std::to_string(number), tokens, line);
    }
}

// Two separators in a row give an empty piece; an empty s gives no pieces.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    return out;
}

std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Tested at the first non-blank character alone, so a colour such as #ff8800 can stand later
    // in a line.
    if (i < line.size() && line[i] == '#') return out;
    std::string cur;
    // inToken is separate from cur being empty so that "" still yields an empty token. Quotes do
    // not end a token: text="Tap here" becomes the single token text=Tap here.
    bool inToken = false, quoted = false;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                const char n = line[++i];
                cur += n == 'n' ? '\n' : n;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = inToken = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inToken) out.push_back(cur);
            cur.clear();
            inToken = false;
        } else {
            cur += c;
            inToken = true;
        }
    }
    if (inToken) out.push_back(cur);
    return out;
}

Rgba parseColour(const std::string& specIn, const Palette& palette) {
    std::string spec = specIn;
    float alpha = 1.0f;
    if (const auto at = spec.find('@'); at != std::string::npos) {
        alpha = std::stof(spec.substr(at + 1));
        spec = spec.substr(0, at);
    }
    Rgba c;
    if (!spec.empty() && spec[0] == '#') {
        if (spec.size() != 7 && spec.size() != 9) throw std::runtime_error("bad colour " + specIn);
        const auto hex = [&](std::size_t at) {
            return static_cast<float>(std::stoi(spec.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        c = {hex(1), hex(3), hex(5), spec.size() == 9 ? hex(7) : 1.0f};
    } else {
        const auto it = palette.find(spec);
        if (it == palette.end()) throw std::runtime_error("unknown colour " + specIn);
        c = it->second;
    }
    c.a *= alpha;
    return c;
}

void parseDescriptionFile(const std::string& path, Description& into) {
    std::map<std::string, Template>& templates = into.templates;
    FrameDesc* frame = nullptr;
    Template* recording = nullptr;
    forEachDescriptionLine(
        path, [&](const std::string& where, std::vector<std::string>& t, const std::string& line) {
            // Tested before recording, so an end line closes a template and can never be part of
            // its body.
            if (t[0] == "end") {
                if (!frame && !recording) fail(where, "end without frame or template");
                frame = nullptr;
                recording = nullptr;
            } else if (recording) {
                // Stored raw, not as tokens, because placeholders are filled in at each use. The
                // origin is kept for error messages.
                recording->lines.emplace_back(line, where);
            } else if (t[0] == "palette") {
                if (t.size() != 3) fail(where, "palette NAME COLOUR");
                into.palette[t[1]] = parseColour(t[2], into.palette);
            } else if (t[0] == "template") {
                if (t.size() != 2 || frame) fail(where, "template NAME, outside frames");
                recording = &templates[t[1]];
                // Defining a name again replaces the old body; frames already expanded keep their
                // ops.
                recording->lines.clear();
            } else if (t[0] == "frame") {
                if (t.size() != 4 || frame) fail(where, "frame NAME WIDTH HEIGHT, after the previous end");
                into.frames.push_back(FrameDesc{t[1], toInt(t[2], where), toInt(t[3], where), {}, where});
                // Points into the vector, which could move when it grows. That holds because
                // another frame line is refused until end clears the pointer.
                frame = &into.frames.back();
            } else if (!frame) {
                fail(where, "drawing outside a frame: " + t[0]);
            } else if (t[0] == "use") {
                if (t.size() < 2 || !templates.count(t[1])) fail(where, "use of an unknown template");
                const std::vector<std::string> args(t.begin() + 2, t.end());
                for (const auto& [text, from] : templates[t[1]].lines) {
                    // Substitution comes before tokenizing, so an argument with spaces splits into
                    // several tokens unless the template puts quotes around the placeholder.
                    const std::vector<std::string> tt = tokenize(substitute(text, args));
                    if (!tt.empty()) addOp(*frame, tt, where + " (" + from + ")");
                }
            } else {
                addOp(*frame, t, where);
            }
        });
    if (frame || recording) fail(path, "missing end at end of file");
}

}  // namespace assetgen
