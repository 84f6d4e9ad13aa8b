#include "runner/script.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <type_traits>

#include "engine/base/number_text.h"
#include "engine/base/utf8.h"
#include "engine/scene/device_keys.h"

namespace runner {
namespace {

// Longer runs are mistakes in the script: over five weeks of play at 30 fps.
constexpr int kMaxFrames = 100000000;

bool readHex4(const std::string& s, std::size_t at, std::uint32_t& out) {
    if (at + 4 > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = s[i];
        out <<= 4;
        if (c >= '0' && c <= '9')
            out |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            out |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            out |= static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return false;
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = zen::floatFromChars(s.data(), end, out);
    else
        r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// A float argument; a number beyond a float's range is an error of its own
// (converting it would be undefined).
enum class FloatRead { Ok, NotANumber, OutOfRange };

FloatRead parseFloat(const std::string& s, float& out) {
    double d = 0;
    if (!parseNumber(s, d) || !std::isfinite(d)) return FloatRead::NotANumber;
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return FloatRead::OutOfRange;
    out = static_cast<float>(d);
    return FloatRead::Ok;
}

constexpr const char* kFloatRange = "from -3.4e38 to 3.4e38";

// Arguments as they appear in messages: printable ASCII as it is, every
// other byte as \xNN, so that a byte-order mark or a NUL shows.
std::string shown(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Reads a point's coordinates; empty when both are numbers in a float's
// range, otherwise what is wrong, for the command written as `form`.
std::string badPoint(const std::string& x, const std::string& y, float& outX, float& outY,
                     const std::string& form) {
    const FloatRead rx = parseFloat(x, outX);
    const FloatRead ry = parseFloat(y, outY);
    if (rx == FloatRead::NotANumber || ry == FloatRead::NotANumber) return "usage: " + form;
    if (rx == FloatRead::OutOfRange || ry == FloatRead::OutOfRange)
        return form + ": " + shown(rx == FloatRead::OutOfRange ? x : y) + " is out of range (X and Y " +
               kFloatRange + ")";
    return {};
}

}  // namespace

zen::Result<std::vector<std::string>> tokenizeLine(const std::string& line) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string arg;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (static_cast<unsigned char>(c) < 0x20)
                    return zen::fail(std::string("control character inside quotes"));
                if (c != '\\') {
                    arg += c;
                    ++i;
                    continue;
                }
                if (i + 1 >= line.size()) return zen::fail(std::string("unfinished escape"));
                const char e = line[i + 1];
                i += 2;
                switch (e) {
                    case '"':
                        arg += '"';
                        break;
                    case '\\':
                        arg += '\\';
                        break;
                    case '/':
                        arg += '/';
                        break;
                    case 'b':
                        arg += '\b';
                        break;
                    case 'f':
                        arg += '\f';
                        break;
                    case 'n':
                        arg += '\n';
                        break;
                    case 'r':
                        arg += '\r';
                        break;
                    case 't':
                        arg += '\t';
                        break;
                    case 'u': {
                        std::uint32_t cp = 0;
                        if (!readHex4(line, i, cp)) return zen::fail(std::string("bad \\u escape"));
                        i += 4;
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            std::uint32_t lo = 0;
                            if (i + 6 <= line.size() && line[i] == '\\' && line[i + 1] == 'u' &&
                                readHex4(line, i + 2, lo) && lo >= 0xDC00 && lo <= 0xDFFF) {
                                i += 6;
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                            }
                        }
                        // A surrogate left unpaired is written as U+FFFD.
                        zen::appendUtf8(arg, cp);
                        break;
                    }
                    default:
                        return zen::fail(std::string("unknown escape \\") + e);
                }
            }
            if (!closed) return zen::fail(std::string("missing closing quote"));
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#')
                return zen::fail(std::string("text after closing quote"));
        } else {
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') return zen::fail(std::string("quote inside a bare argument"));
                arg += line[i++];
            }
        }
        args.push_back(std::move(arg));
    }
    return args;
}

zen::Result<Script> parseScript(const std::string& text, double frameRate) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool framesStarted = false;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto tokens = tokenizeLine(raw);
        // Errors name their line first: "LINE: why".
        auto fail = [&](const std::string& why) { return zen::fail(std::to_string(lineNo) + ": " + why); };
        if (!tokens) return fail(tokens.error());
        auto& args = *tokens;
        if (args.empty()) continue;
        const std::string& cmd = args[0];
        const std::size_t n = args.size() - 1;
        auto wantArgs = [&](std::size_t lo, std::size_t hi) { return n >= lo && n <= hi; };
        auto usage = [&](const std::string& form) { return fail("usage: " + form); };

        Command command = DumpCmd{};
        if (cmd == "seed") {
            SeedCmd c{};
            if (!wantArgs(1, 1) || !parseNumber(args[1], c.seed))
                return usage("seed N (a whole number from " +
                             std::to_string(std::numeric_limits<std::int64_t>::min()) + " to " +
                             std::to_string(std::numeric_limits<std::int64_t>::max()) + ")");
            if (framesStarted) return fail("seed must come before the first frame");
            command = c;
        } else if (cmd == "set") {
            if (!wantArgs(3, 3)) return usage("set int|bool|string KEY VALUE");
            if (framesStarted) return fail("set must come before the first frame");
            SetCmd c{};
            c.key = args[2];
            if (args[1] == "int") {
                c.type = SetCmd::Type::Int;
                if (!parseNumber(args[3], c.intValue)) return fail("not a 32-bit integer: " + shown(args[3]));
            } else if (args[1] == "bool") {
                c.type = SetCmd::Type::Bool;
                if (args[3] == "true" || args[3] == "1")
                    c.boolValue = true;
                else if (args[3] == "false" || args[3] == "0")
                    c.boolValue = false;
                else
                    return fail("not a bool (true/false): " + shown(args[3]));
            } else if (args[1] == "string") {
                c.type = SetCmd::Type::String;
                c.stringValue = args[3];
            } else {
                return fail("unknown setting type: " + shown(args[1]));
            }
            command = c;
        } else if (cmd == "wait") {
            double seconds = 0;
            if (!wantArgs(1, 1)) return usage("wait SECONDS");
            const std::from_chars_result read =
                zen::floatFromChars(args[1].data(), args[1].data() + args[1].size(), seconds);
            if (read.ec == std::errc::result_out_of_range && read.ptr == args[1].data() + args[1].size())
                return fail("wait " + shown(args[1]) +
                            ": too close to 0 or too large to be held as a number");
            if (!parseNumber(args[1], seconds) || !std::isfinite(seconds))
                return usage("wait SECONDS (a number of seconds)");
            if (seconds < 0) return fail("wait " + shown(args[1]) + ": SECONDS must not be negative");
            const double frames = std::round(seconds * frameRate);
            if (frames > kMaxFrames)
                return fail("wait " + shown(args[1]) + " is too long (at most " + std::to_string(kMaxFrames) +
                            " frames)");
            command = FramesCmd{std::max(1, static_cast<int>(frames))};
            framesStarted = true;
        } else if (cmd == "frames") {
            int frames = 0;
            if (!wantArgs(1, 1) || !parseNumber(args[1], frames) || frames < 0 || frames > kMaxFrames)
                return usage("frames N (a whole number from 0 to " + std::to_string(kMaxFrames) + ")");
            command = FramesCmd{frames};
            framesStarted = true;
        } else if (cmd == "down" || cmd == "move" || cmd == "up") {
            TouchCmd c{};
            c.phase = cmd == "down"   ? TouchCmd::Phase::Down
                      : cmd == "move" ? TouchCmd::Phase::Move
                                      : TouchCmd::Phase::Up;
            if (!wantArgs(3, 3) || !parseNumber(args[1], c.id)) return usage(cmd + " ID X Y");
            if (const std::string bad = badPoint(args[2], args[3], c.x, c.y, cmd + " ID X Y"); !bad.empty())
                return fail(bad);
            command = c;
            framesStarted = true;
        } else if (cmd == "tap") {
            TapCmd c{};
            if (!wantArgs(2, 2)) return usage("tap X Y");
            if (const std::string bad = badPoint(args[1], args[2], c.x, c.y, "tap X Y"); !bad.empty())
                return fail(bad);
            command = c;
            framesStarted = true;
        } else if (cmd == "back" || cmd == "background" || cmd == "foreground" || cmd == "dump") {
            if (!wantArgs(0, 0)) return fail(cmd + " takes no arguments");
            if (cmd == "back")
                command = BackCmd{};
            else if (cmd == "background")
                command = BackgroundCmd{};
            else if (cmd == "foreground")
                command = ForegroundCmd{};
            else
                command = DumpCmd{};
            framesStarted = true;
        } else if (cmd == "reply") {
            if (!wantArgs(0, 1)) return usage("reply TEXT");
            command = ReplyCmd{n == 1 ? args[1] : std::string()};
        } else if (cmd == "answer") {
            if (n < 1) return usage("answer standard CODE FIRST [SECOND] | answer social CODE MESSAGE");
            int code = 0;
            if (args[1] == "standard") {
                if (!wantArgs(3, 4) || !parseNumber(args[2], code))
                    return usage("answer standard CODE FIRST [SECOND]");
                command = AnswerStandardCmd{code, args[3], n == 4 ? args[4] : std::string()};
            } else if (args[1] == "social") {
                if (!wantArgs(3, 3) || !parseNumber(args[2], code))
                    return usage("answer social CODE MESSAGE");
                command = AnswerSocialCmd{code, args[3]};
            } else {
                return fail("unknown answer kind: " + shown(args[1]));
            }
            framesStarted = true;
        } else if (cmd == "screenshot") {
            if (!wantArgs(1, 1) || args[1].empty()) return usage("screenshot FILE");
            command = ScreenshotCmd{args[1]};
            framesStarted = true;
        } else if (cmd == "key") {
            if (!wantArgs(2, 2) || (args[1] != "down" && args[1] != "up")) return usage("key down|up NAME");
            const auto key = zen::parseKey(args[2]);
            if (!key)
                return fail("unknown key name: " + shown(args[2]) +
                            " (SDL key names, e.g. F, Space, \"Left Shift\")");
            command = KeyCmd{args[1] == "down", *key};
            framesStarted = true;
        } else if (cmd == "pad") {
            if (n >= 1 && args[1] == "button") {
                if (!wantArgs(3, 3) || (args[2] != "down" && args[2] != "up"))
                    return usage("pad button down|up NAME");
                const auto button = zen::parsePadButton(args[3]);
                if (!button)
                    return fail("unknown pad button: " + shown(args[3]) + " (a, b, leftshoulder, dpup, ...)");
                command = PadButtonCmd{args[2] == "down", *button};
            } else if (n >= 1 && args[1] == "axis") {
                float value = 0;
                if (!wantArgs(3, 3)) return usage("pad axis NAME VALUE");
                const auto axis = zen::parsePadAxis(args[2]);
                if (!axis)
                    return fail("unknown pad axis: " + shown(args[2]) + " (leftx, lefty, lefttrigger, ...)");
                if (parseFloat(args[3], value) != FloatRead::Ok || value < -1.0f || value > 1.0f)
                    return fail("pad axis value must lie between -1 and 1: " + shown(args[3]));
                command = PadAxisCmd{*axis, value};
            } else {
                return usage("pad button down|up NAME | pad axis NAME VALUE");
            }
            framesStarted = true;
        } else {
            return fail("unknown command: " + shown(cmd));
        }
        script.lines.push_back({lineNo, std::move(command)});
    }
    return script;
}

}  // namespace runner
