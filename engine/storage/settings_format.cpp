#include "engine/storage/settings_format.h"

#include <charconv>
#include <cstdint>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/json_read.h"
#include "engine/base/json_write.h"

namespace zen {
namespace {

// The whole text must be one integer in range: "12" passes, "1.5" stops at the dot, "1e3" stops at
// the "e", and "2147483648" is out of range, so the last three give false.
bool parseInt32(std::string_view text, std::int32_t* out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

std::string quoted(std::string_view s) {
    return "\"" + printableText(s) + "\"";
}

// A SAX handler rather than a DOM: with numbers parsed as strings the DOM
// cannot tell 5 from "5", and the type of a value is its JSON type.
class SettingsHandler {
public:
    // The map is borrowed and filled while parsing goes on, so after a refusal it can hold the
    // values read up to that point; readSettings empties it then.
    explicit SettingsHandler(SettingValues* out) : out_(out) {}

    const std::string& error() const { return error_; }

    bool Null() { return unexpected("null"); }
    bool Bool(bool b) {
        if (state_ != State::Value) return unexpected(b ? "true" : "false");
        return store(b);
    }
    // Works on the number's own digits, so 5.0 is refused rather than converted to 5. Numbers are
    // welcome in two states only, as the version and as a setting's value.
    bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
        const std::string_view text(str, length);
        std::int32_t v = 0;
        if (state_ == State::Version) {
            if (!parseInt32(text, &v) || v != kSettingsFormatVersion)
                return fail("unsupported version " + printableText(text));
            // Back to the root object, where either "values" or the closing brace may follow.
            state_ = State::Top;
            return true;
        }
        if (state_ != State::Value) return unexpected("a number");
        if (!parseInt32(text, &v))
            return fail("value of " + quoted(key_) + " is not a 32-bit integer: " + printableText(text));
        return store(v);
    }
    // A string is accepted only as a setting's value, so "version": "1" is refused although its
    // text looks right. The explicit length keeps any NUL characters inside the string.
    bool String(const char* str, rapidjson::SizeType length, bool) {
        if (state_ != State::Value) return unexpected("a string");
        return store(std::string(str, length));
    }
    bool StartObject() {
        // Only the root and the value of "values" may be objects. An object as a setting's value
        // ends in unexpected, which keeps the map flat.
        if (state_ == State::Root) {
            state_ = State::Top;
            return true;
        }
        if (state_ == State::ValuesStart) {
            state_ = State::Values;
            return true;
        }
        return unexpected("an object");
    }
    bool Key(const char* str, rapidjson::SizeType length, bool) {
        const std::string_view key(str, length);
        if (state_ == State::Top) {
            // The seen flags make a second "version" or "values" fall through to the error below,
            // together with unknown names.
            if (key == "version" && !seenVersion_) {
                seenVersion_ = true;
                state_ = State::Version;
                return true;
            }
            if (key == "values" && !seenValues_) {
                seenValues_ = true;
                state_ = State::ValuesStart;
                return true;
            }
            return fail("unexpected or repeated member " + quoted(key));
        }
        if (state_ == State::Values) {
            // Checked here because emplace in store would silently keep the first value of a
            // repeated key.
            if (out_->find(key) != out_->end()) return fail("repeated key " + quoted(key));
            key_.assign(key);
            state_ = State::Value;
            return true;
        }
        return unexpected("a key");
    }
    bool EndObject(rapidjson::SizeType) {
        // Closing "values" returns to the root, so its own closing brace is the second one to
        // arrive.
        if (state_ == State::Values) {
            state_ = State::Top;
            return true;
        }
        if (state_ == State::Top) {
            // A missing member can be noticed only when the root closes, since the order of
            // members is free.
            if (!seenVersion_) return fail("no \"version\"");
            if (!seenValues_) return fail("no \"values\"");
            state_ = State::Done;
            return true;
        }
        return unexpected("the end of an object");
    }
    bool StartArray() { return unexpected("an array"); }
    bool EndArray(rapidjson::SizeType) { return unexpected("the end of an array"); }

private:
    // For {"version":1,"values":{"a":5}} the states run Root, Top, Version, Top, ValuesStart,
    // Values, Value, Values, Top, Done.
    enum class State { Root, Top, Version, ValuesStart, Values, Value, Done };

    // Called only in state Value, after Key has set key_ and made sure the map lacks it. A
    // moved-from string has an unspecified value, so key_ is cleared before the next use.
    bool store(SettingValue v) {
        out_->emplace(std::move(key_), std::move(v));
        key_.clear();
        state_ = State::Values;
        return true;
    }

    // Words the refusal by what the current state was waiting for. It returns false like fail, so
    // callbacks can return its result directly to stop the parser.
    bool unexpected(const char* what) {
        switch (state_) {
            case State::Root:
                return fail(std::string("expected an object, found ") + what);
            case State::Version:
                return fail(std::string("\"version\" is ") + what);
            case State::ValuesStart:
                return fail(std::string("\"values\" is ") + what);
            case State::Value:
                return fail("value of " + quoted(key_) + " is " + what + ", not an int, bool or string");
            default:
                return fail(std::string("unexpected ") + what);
        }
    }

    // Inside the class this name hides the namespace's fail, which builds a Result; this one keeps
    // the message for readSettings to collect.
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    SettingValues* out_;
    State state_ = State::Root;
    bool seenVersion_ = false;
    bool seenValues_ = false;
    std::string key_;
    std::string error_;
};

}  // namespace

static bool readSettings(std::string_view text, SettingValues* out, std::string* error) {
    out->clear();
    SettingsHandler handler(out);
    const JsonReadResult result = readJson(text, handler);
    if (result) return true;
    // Drops the values stored before the error, so a failed read never passes on half of the
    // settings.
    out->clear();
    // A refusal is reported first, then the handler's own message if the handler stopped the
    // parse, and otherwise the reader's description.
    if (error) {
        // The writer escapes U+0000, so a raw NUL byte never belongs to the file.
        if (!result.refusal.empty())
            *error = "contains " + result.describe();
        else if (result.stoppedByHandler() && !handler.error().empty())
            *error = handler.error();
        else
            *error = result.describe();
    }
    return false;
}

Result<SettingValues> parseSettings(std::string_view text) {
    SettingValues values;
    std::string error;
    if (!readSettings(text, &values, &error)) return fail(std::move(error));
    return values;
}

std::string serializeSettings(const SettingValues& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartObject();
    writer.Key("version");
    writer.Int(kSettingsFormatVersion);
    writer.Key("values");
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writeJsonText(writer, key, true);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            writer.Int(*i);
        } else if (const auto* b = std::get_if<bool>(&value)) {
            writer.Bool(*b);
        } else {
            writeJsonText(writer, std::get<std::string>(value));
        }
    }
    writer.EndObject();
    writer.EndObject();
    std::string out(buffer.GetString(), buffer.GetSize());
    out += '\n';
    return out;
}

std::string printableText(std::string_view text) {
    constexpr std::size_t kMax = 64;
    std::size_t cut = text.size();
    if (cut > kMax) {
        // The text is longer than 64 bytes here, so text[64] exists. If a two-byte character
        // occupies positions 63 and 64, the cut moves back to 63 and leaves the character out
        // whole.
        cut = kMax;
        // Back up to the start of a character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string out;
    for (std::size_t i = 0; i < cut; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            // Writes the high half of the byte, then the low half: 0x1B becomes \x1b.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    // Tells the reader that text was dropped. If the first 65 bytes are all continuation bytes,
    // the cut goes back to 0 and only these dots remain.
    if (cut < text.size()) out += "...";
    return sanitizeUtf8(out);
}

}  // namespace zen
