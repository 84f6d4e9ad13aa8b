/*
 * Builds a JsonNode tree from parser events. The parser calls TreeBuilder's handlers in document
 * order, and a stack of open containers tells the builder where the next value belongs. Numbers
 * stay text until asFloat() or asInt() converts them, so a number out of range is noticed by
 * whoever asks for it, not by the parse.
 */
#include "engine/ui/json_tree.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/base/json_read.h"

#include "engine/base/number_text.h"

namespace zen::ui {

JsonNode::JsonNode() = default;
JsonNode::~JsonNode() = default;
JsonNode::JsonNode(const JsonNode&) = default;
JsonNode::JsonNode(JsonNode&&) noexcept = default;
JsonNode& JsonNode::operator=(const JsonNode&) = default;
JsonNode& JsonNode::operator=(JsonNode&&) noexcept = default;

const JsonNode* JsonNode::find(std::string_view key) const {
    if (type != Type::Object) return nullptr;
    for (const auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

std::optional<float> JsonNode::asFloat() const {
    if (type != Type::Number) return std::nullopt;
    double v = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = zen::floatFromChars(text.data(), end, v);
    // The whole text must be consumed. The limit of 1e30 lies well inside float's range, so the
    // cast below cannot overflow: 1e300 fits a double but gives no value here.
    if (ec != std::errc() || ptr != end || !std::isfinite(v) || std::fabs(v) > 1e30) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<int> JsonNode::asInt() const {
    if (type != Type::Number) return std::nullopt;
    std::int32_t v = 0;
    const char* end = text.data() + text.size();
    // Stops at the first character that is not part of an integer, so 1.0 and 1e3 leave ptr short
    // of end and give no value; 3000000000 fails as out of range.
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

namespace {

class TreeBuilder {
public:
    JsonNode root;
    bool tooDeep = false;

    bool Null() { return put(JsonNode{}); }
    bool Bool(bool b) {
        JsonNode n;
        n.type = JsonNode::Type::Bool;
        n.boolean = b;
        return put(std::move(n));
    }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
        return put(textNode(JsonNode::Type::Number, str, length));
    }
    bool String(const char* str, rapidjson::SizeType length, bool) {
        return put(textNode(JsonNode::Type::String, str, length));
    }
    bool StartObject() { return open(JsonNode::Type::Object); }
    bool Key(const char* str, rapidjson::SizeType length, bool) {
        // Adds the member with a null value as a placeholder, which slot() hands out when the
        // value itself arrives.
        stack_.back()->members.push_back(JsonMember{std::string(str, length), JsonNode{}});
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(JsonNode::Type::Array); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    static JsonNode textNode(JsonNode::Type type, const char* str, rapidjson::SizeType length) {
        JsonNode n;
        n.type = type;
        n.text.assign(str, length);
        return n;
    }
    // The slot the next value goes into.
    JsonNode* slot() {
        // With no container open, the value is the document's root.
        if (stack_.empty()) return &root;
        JsonNode* top = stack_.back();
        if (top->type == JsonNode::Type::Array) {
            top->items.emplace_back();
            return &top->items.back();
        }
        return &top->members.back().value;
    }
    bool put(JsonNode n) {
        *slot() = std::move(n);
        return true;
    }
    bool open(JsonNode::Type type) {
        // Tested before slot() adds anything: 64 nested containers are accepted, and the 65th sets
        // tooDeep and ends the parse by returning false.
        if (stack_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            tooDeep = true;
            return false;
        }
        JsonNode* n = slot();
        // put() is not used here because the stack needs the node's address in the tree, where its
        // children will be added.
        n->type = type;
        stack_.push_back(n);
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    // Pointers stay valid: a container only grows while it is the top.
    std::vector<JsonNode*> stack_;
};

}  // namespace

Result<JsonNode> parseJson(std::string_view text) {
    TreeBuilder builder;
    const JsonReadResult ok = readJson(text, builder);
    if (!ok) {
        // A handler's refusal reaches the parser as a plain stop, so the flag supplies the real
        // reason.
        return fail(builder.tooDeep ? "nested deeper than " + std::to_string(kMaxJsonDepth) +
                                          " levels at byte " + std::to_string(ok.offset)
                                    : ok.describe());
    }
    return std::move(builder.root);
}

}  // namespace zen::ui
