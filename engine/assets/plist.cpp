#include "engine/assets/plist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <pugixml.hpp>

#include "engine/assets/file_utils.h"
#include "engine/base/base64.h"
#include "engine/base/number_text.h"

namespace zen {
namespace {

std::string_view trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars accepts neither leading spaces nor a plus sign, so both are removed first. Text after
// the digits is ignored: " +12px" gives 12 and "3.7" gives 3. No digits, or a number beyond 64
// bits, gives nothing.
std::optional<std::int64_t> parseInt(std::string_view s) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end == s.data()) return std::nullopt;
    return v;
}

std::optional<double> parseReal(std::string_view s) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = floatFromChars(s.data(), s.data() + s.size(), v);
    // Infinity and NaN count as unreadable, so callers get a finite number or nothing.
    if (ec != std::errc() || end == s.data() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Text of an element, all its text and CDATA pieces together.
std::string textOf(const pugi::xml_node& node) {
    std::string out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

struct Converter {
    std::string error;

    std::optional<PlistValue> convert(const pugi::xml_node& node, int depth) {
        if (depth > kMaxPlistDepth) {
            error = "nesting too deep";
            return std::nullopt;
        }
        const std::string_view name = node.name();
        if (name == "dict") {
            PlistValue d = PlistValue::dict();
            std::optional<std::string> key;
            for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                if (std::string_view(c.name()) == "key") {
                    key = textOf(c);
                    continue;
                }
                auto v = convert(c, depth + 1);
                if (!error.empty()) return std::nullopt;
                if (v && key) d.set(std::move(*key), std::move(*v));
                key.reset();
            }
            return d;
        }
        if (name == "array") {
            PlistValue a = PlistValue::array();
            for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                auto v = convert(c, depth + 1);
                if (!error.empty()) return std::nullopt;
                if (v) a.append(std::move(*v));
            }
            return a;
        }
        if (name == "string") return PlistValue::string(textOf(node));
        if (name == "date")
            return PlistValue::string(std::string(trim(textOf(node))), PlistValue::Type::Date);
        if (name == "true") return PlistValue::boolean(true);
        if (name == "false") return PlistValue::boolean(false);
        if (name == "integer") {
            const std::string t = textOf(node);
            if (auto i = parseInt(t)) return PlistValue::integer(*i);
            if (auto r = parseReal(t)) {
                if (std::fabs(*r) < 9.2e18) return PlistValue::integer(static_cast<std::int64_t>(*r));
            }
            return PlistValue::integer(0);
        }
        if (name == "real") {
            const std::string t = textOf(node);
            return PlistValue::real(parseReal(t).value_or(0.0));
        }
        if (name == "data") {
            Result<std::vector<std::uint8_t>> bytes = decodeBase64(textOf(node));
            if (!bytes) {
                error = "<data>: " + bytes.error();
                return std::nullopt;
            }
            return PlistValue::data(std::move(*bytes));
        }
        return std::nullopt;  // unknown element: skipped
    }
};

}  // namespace

PlistValue PlistValue::string(std::string s, Type t) {
    PlistValue v(t);
    v.text_ = std::move(s);
    return v;
}

// real_ is filled too, so asReal can read one field for both number types. Beyond 2^53 the double
// may be rounded, while int_ stays exact.
PlistValue PlistValue::integer(std::int64_t i) {
    PlistValue v(Type::Integer);
    v.int_ = i;
    v.real_ = static_cast<double>(i);
    return v;
}

PlistValue PlistValue::real(double r) {
    PlistValue v(Type::Real);
    v.real_ = r;
    return v;
}

PlistValue PlistValue::boolean(bool b) {
    PlistValue v(Type::Bool);
    v.bool_ = b;
    return v;
}

PlistValue PlistValue::data(std::vector<std::uint8_t> bytes) {
    PlistValue v(Type::Data);
    v.bytes_ = std::move(bytes);
    return v;
}

std::string PlistValue::asString(std::string_view fallback) const {
    switch (type_) {
        case Type::String:
        case Type::Date:
            return text_;
        case Type::Integer:
            return std::to_string(int_);
        case Type::Real: {
            char buf[32];
            auto [end, ec] = floatToChars(buf, buf + sizeof buf, real_);
            return ec == std::errc() ? std::string(buf, end) : std::string(fallback);
        }
        case Type::Bool:
            return bool_ ? "true" : "false";
        default:
            return std::string(fallback);
    }
}

std::int64_t PlistValue::asInt(std::int64_t fallback) const {
    switch (type_) {
        case Type::Integer:
            return int_;
        case Type::Real:
            // NaN fails this comparison as well, so only values that fit are cast. The cast cuts
            // toward zero: -2.9 gives -2.
            if (std::fabs(real_) < 9.2e18) return static_cast<std::int64_t>(real_);
            return fallback;
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::String: {
            // The integer reading comes first because it is exact: "9007199254740993" read as a
            // double would end in 2.
            if (auto i = parseInt(text_)) return *i;
            if (auto r = parseReal(text_); r && std::fabs(*r) < 9.2e18) return static_cast<std::int64_t>(*r);
            return fallback;
        }
        default:
            return fallback;
    }
}

double PlistValue::asReal(double fallback) const {
    switch (type_) {
        case Type::Integer:
        case Type::Real:
            return real_;
        case Type::Bool:
            return bool_ ? 1.0 : 0.0;
        case Type::String:
            return parseReal(text_).value_or(fallback);
        default:
            return fallback;
    }
}

float PlistValue::asFloat(float fallback) const {
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    const double v = asReal(static_cast<double>(fallback));
    // The clamp works on the double, before the cast, because casting a value beyond float's range
    // is undefined.
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return int_ != 0;
        case Type::Real:
            return real_ != 0.0;
        case Type::String: {
            // Surrounding blanks are dropped, but the words must match exactly: "True" gives the
            // fallback.
            const std::string_view t = trim(text_);
            if (t == "true" || t == "YES" || t == "yes" || t == "1") return true;
            if (t == "false" || t == "NO" || t == "no" || t == "0") return false;
            return fallback;
        }
        default:
            return fallback;
    }
}

// In a dict, keys_[i] names items_[i]. The search is linear, and the pointer holds only until the
// dict is next changed.
const PlistValue* PlistValue::find(std::string_view key) const {
    if (type_ != Type::Dict) return nullptr;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

const PlistValue& PlistValue::operator[](std::string_view key) const {
    // One shared constant for every miss. It is not a dict, so looking something up in it misses
    // again: root["a"]["b"] is None when "a" is absent.
    static const PlistValue none;
    const PlistValue* v = find(key);
    return v ? *v : none;
}

const PlistValue& PlistValue::at(std::size_t index) const {
    static const PlistValue none;
    // The type test matters because a dict keeps its values in items_ too.
    if (type_ != Type::Array || index >= items_.size()) return none;
    return items_[index];
}

void PlistValue::set(std::string key, PlistValue value) {
    if (type_ != Type::Dict) return;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return;
        }
    }
    // Both vectors grow together, which keeps the pairing that find relies on.
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
}

void PlistValue::append(PlistValue value) {
    // Other types ignore the call; in a dict, an item without a key would break the pairing with
    // keys_.
    if (type_ == Type::Array) items_.push_back(std::move(value));
}

Result<PlistValue> parsePlist(std::string_view xml) {
    pugi::xml_document doc;
    // The extra flag keeps text made only of blanks when it is an element's sole content, so a
    // string holding one space does not come back empty.
    const auto parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        return fail(std::string("malformed XML: ") + parsed.description() + " at offset " +
                    std::to_string(parsed.offset));
    }
    pugi::xml_node top = doc.document_element();
    if (std::string_view(top.name()) == "plist") {
        // Steps to the first child element of the wrapper; with none, top becomes null and is
        // reported below.
        top = top.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    }
    if (!top) return fail("empty property list");
    Converter conv;
    auto value = conv.convert(top, 0);
    // Checked before value, which is empty in both failures; only this one carries a message from
    // inside the tree.
    if (!conv.error.empty()) return fail(conv.error);
    if (!value) return fail(std::string("unknown element <") + top.name() + ">");
    return std::move(*value);
}

Result<PlistValue> loadPlistFile(std::string_view path) {
    const Result<std::string> text = readTextFile(path);
    if (!text) return fail(text.error(), text.errorKind());
    return parsePlist(*text);
}

}  // namespace zen
