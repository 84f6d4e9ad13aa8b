#pragma once
// The engine's one way to report a failure: a function that can fail returns
// `Result<T>`, either a value or an `Error` whose message is one line of
// text for the log (what failed, and where). The engine throws no
// exceptions. `Result<void>` carries no value.
//
//   Result<Settings> read = parseSettings(text);
//   if (!read) log("settings: %s", read.error().c_str());
//   else use(*read);

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace zen {

struct Error {
    std::string message;
};

// `return fail("what went wrong");` from a function returning any Result.
inline Error fail(std::string message) {
    return Error{std::move(message)};
}

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)) {}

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

private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.message)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace zen
