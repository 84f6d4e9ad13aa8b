#pragma once
// A small JSON tree that keeps each value's JSON type, read with RapidJSON's
// iterative, encoding-validating parser with numbers kept as their text.
// RapidJSON's own DOM cannot tell 5 from "5" under that flag, and converting
// numbers ourselves (std::from_chars) avoids its overflow on huge exponents.
// Nesting is capped, so neither reading nor destroying a tree can exhaust the
// stack.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace zen::ui {

struct JsonMember;

struct JsonNode {
    enum class Type { Null, Bool, Number, String, Array, Object };

    // Defined where JsonNode is complete: `members` holds pairs of it, and
    // clang's library checks need the pair's type complete to make them.
    JsonNode();
    ~JsonNode();
    JsonNode(const JsonNode&);
    JsonNode(JsonNode&&) noexcept;
    JsonNode& operator=(const JsonNode&);
    JsonNode& operator=(JsonNode&&) noexcept;

    Type type = Type::Null;
    bool boolean = false;
    // String value, or a number's text as written.
    std::string text;
    std::vector<JsonNode> items;
    // A vector of a type completed below: std::pair<std::string, JsonNode>
    // here would need JsonNode complete, which some standard libraries enforce.
    std::vector<JsonMember> members;

    bool isObject() const { return type == Type::Object; }
    bool isArray() const { return type == Type::Array; }
    bool isString() const { return type == Type::String; }
    bool isNumber() const { return type == Type::Number; }
    bool isBool() const { return type == Type::Bool; }

    // First member of that name, or null (also when this is no object).
    const JsonNode* find(std::string_view key) const;
    // The number as a finite float / an exact 32-bit integer, if it is one.
    std::optional<float> asFloat() const;
    std::optional<int> asInt() const;
};

struct JsonMember {
    std::string key;
    JsonNode value;
};

inline constexpr int kMaxJsonDepth = 64;

// The error says what and at which byte.
Result<JsonNode> parseJson(std::string_view text);

}  // namespace zen::ui
