/*
 * Parses a Java method signature from left to right into parameter types and a result type, and
 * compares a call's arguments and result with them. The parser decides which types are allowed in
 * which position, and the comparisons build on that.
 */
#include "bridge/java_signature.h"

#include "engine/base/utf8.h"

namespace bridge {
namespace {

// The closing semicolon belongs to the type; without it the next read would start at ";" and fail.
constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at the front of rest and removes it.
std::optional<JavaType> takeType(std::string_view& rest) {
    if (rest.empty()) {
        return std::nullopt;
    }
    if (rest.starts_with(kStringType)) {
        rest.remove_prefix(kStringType.size());
        return JavaType::String;
    }
    std::optional<JavaType> type;
    switch (rest.front()) {
        case 'V':
            type = JavaType::Void;
            break;
        case 'Z':
            type = JavaType::Boolean;
            break;
        case 'I':
            type = JavaType::Int;
            break;
        case 'J':
            type = JavaType::Long;
            break;
        case 'F':
            type = JavaType::Float;
            break;
        // Arrays, other classes and the remaining primitive types end here, with rest left
        // unchanged.
        default:
            return std::nullopt;
    }
    rest.remove_prefix(1);
    return type;
}

}  // namespace

// "(Ljava/lang/String;F)Z" gives the parameters String and Float and the result Boolean. "(I)V" is
// refused because an int cannot be a parameter.
std::optional<JavaSignature> parseJavaSignature(std::string_view signature) {
    if (!signature.starts_with('(')) {
        return std::nullopt;
    }
    std::string_view rest = signature.substr(1);
    JavaSignature parsed;
    // A signature without ")" still ends the loop, since takeType returns empty once the text is
    // used up.
    while (!rest.starts_with(')')) {
        const std::optional<JavaType> type = takeType(rest);
        if (!type || (*type != JavaType::String && *type != JavaType::Float)) {
            return std::nullopt;
        }
        parsed.params.push_back(*type);
    }
    rest.remove_prefix(1);
    const std::optional<JavaType> result = takeType(rest);
    // Text left after the result makes the signature malformed, as in "(F)VV".
    if (!result || *result == JavaType::Float || !rest.empty()) {
        return std::nullopt;
    }
    parsed.result = *result;
    return parsed;
}

bool argumentsMatch(const JavaSignature& signature, std::span<const CallArg> args) {
    if (signature.params.size() != args.size()) {
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool isText = std::holds_alternative<std::string>(args[i]);
        // Parsed parameters are only String or Float, so asking whether each side is text settles
        // the match.
        if (isText != (signature.params[i] == JavaType::String)) {
            return false;
        }
    }
    return true;
}

bool resultMatches(JavaType result, const CallValue& value) {
    switch (result) {
        case JavaType::Void:
            return std::holds_alternative<std::monostate>(value);
        case JavaType::Boolean:
            return std::holds_alternative<bool>(value);
        case JavaType::Int:
            return std::holds_alternative<std::int32_t>(value);
        case JavaType::Long:
            return std::holds_alternative<std::int64_t>(value);
        case JavaType::String:
            return std::holds_alternative<NullableText>(value);
        case JavaType::Float:
            return false;
    }
    return false;
}

bool isJniName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size();) {
        const zen::Utf8Step step = zen::decodeUtf8At(name, i);
        // Each step covers one whole character, so the checks see code points and sequence
        // lengths, not single bytes.
        if (!step.valid || step.length == 4 || step.codePoint == 0) {
            return false;
        }
        i += step.length;
    }
    return true;
}

}  // namespace bridge
