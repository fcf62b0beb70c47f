#pragma once
// A value or a German message that says what went wrong.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zelvaro {

// The one exception type of the engine; what() is a German sentence for the user.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result failure(std::string message) { return Result(std::move(message), 0); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& {
        if (!value_) throw Failure(message_);
        return *value_;
    }
    T&& value() && {
        if (!value_) throw Failure(message_);
        return std::move(*value_);
    }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const std::string& message() const { return message_; }

private:
    Result(std::string message, int) : message_(std::move(message)) {}
    std::optional<T> value_;
    std::string message_;
};

}  // namespace zelvaro
