#pragma once
// The engine's one way to report a failure: a function that can fail returns
// `Result<T>`, either a value or an `Error` whose message is one line of
// text for the log (what failed, and where). The engine throws no
// exceptions. `Result<void>` carries no value.
//
//   Result<Settings> read = parseSettings(text);
//   if (!read) log("settings: %s", read.error().c_str());
//   else use(*read);
//
// A failure that callers act on, not only report, also says which it was
// (`errorKind()`): a file that is not there is the usual case, where the
// caller falls back or starts afresh instead of complaining.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace zen {

enum class ErrorKind {
    Other,
    NotFound,  // nothing of that name is there
    NotAFile,  // something is there, but no regular file
};

struct Error {
    std::string message;
    ErrorKind kind = ErrorKind::Other;
};

// `return fail("what went wrong");` from a function returning any Result.
inline Error fail(std::string message, ErrorKind kind = ErrorKind::Other) {
    return Error{std::move(message), kind};
}

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)), kind_(error.kind) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return *value_;
    }
    const T& value() const& {
        assert(ok());
        return *value_;
    }
    T&& value() && {
        assert(ok());
        return *std::move(value_);
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Empty when the result holds a value.
    const std::string& error() const { return error_; }
    // Other when the result holds a value.
    ErrorKind errorKind() const { return kind_; }

private:
    std::optional<T> value_;
    std::string error_;
    ErrorKind kind_ = ErrorKind::Other;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.message)), kind_(error.kind), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }
    ErrorKind errorKind() const { return kind_; }

private:
    std::string error_;
    ErrorKind kind_ = ErrorKind::Other;
    bool failed_ = false;
};

}  // namespace zen
