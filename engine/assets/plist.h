#pragma once
// XML property lists (the <plist version="1.0"> format) as a small value
// tree. Atlases, particle descriptions and other generated assets use it.
//
// Reading is lenient where that is harmless: a missing <plist> wrapper, a
// value without its key, unknown elements (skipped), numbers with spaces,
// integers written as reals and the other way round. It never crashes on bad
// input: malformed XML, nesting deeper than kMaxPlistDepth or a <data> that
// is not Base64 (engine/base/base64.h) is an error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace zen {

inline constexpr int kMaxPlistDepth = 128;

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Data, Date };

    PlistValue() = default;
    static PlistValue dict() { return PlistValue(Type::Dict); }
    static PlistValue array() { return PlistValue(Type::Array); }
    static PlistValue string(std::string s, Type t = Type::String);
    static PlistValue integer(std::int64_t v);
    static PlistValue real(double v);
    static PlistValue boolean(bool v);
    static PlistValue data(std::vector<std::uint8_t> bytes);

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Conversions are forgiving, as the files they read are: numbers come
    // from strings and from each other, bools from numbers and "true"/"YES".
    // A value of the wrong kind gives the fallback.
    std::string asString(std::string_view fallback = {}) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    double asReal(double fallback = 0.0) const;
    // Clamped to the float range, so a huge number stays finite.
    float asFloat(float fallback = 0.0f) const;
    bool asBool(bool fallback = false) const;
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Dicts keep their keys in file order. A repeated key keeps its first
    // place and its last value.
    std::size_t size() const { return items_.size(); }
    const std::vector<std::string>& keys() const { return keys_; }
    // Null when absent or when this is not a dict.
    const PlistValue* find(std::string_view key) const;
    // A None value when absent, so lookups can be chained.
    const PlistValue& operator[](std::string_view key) const;
    const PlistValue& at(std::size_t index) const;
    const std::vector<PlistValue>& items() const { return items_; }

    void set(std::string key, PlistValue value);
    void append(PlistValue value);

private:
    explicit PlistValue(Type t) : type_(t) {}

    Type type_ = Type::None;
    std::string text_;  // string, date, and the number as written
    std::int64_t int_ = 0;
    double real_ = 0.0;
    bool bool_ = false;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
};

Result<PlistValue> parsePlist(std::string_view xml);
// Reads a resource file. Missing file and parse errors come back as error.
Result<PlistValue> loadPlistFile(std::string_view path);

}  // namespace zen
