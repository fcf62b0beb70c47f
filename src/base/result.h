#pragma once
// A value, or what went wrong: a kind a caller can decide on and a German text for the user.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zelvaro {

// What went wrong, for callers that react differently; the text says it to the user.
enum class ErrorKind {
    other,                     // nothing a caller tells apart
    invalid_number,            // a number field the strict reader refuses
    coordinates_out_of_range,  // latitude or longitude beyond ±90 / ±180
    offset_out_of_range,       // a UTC offset beyond ±14 hours
    negative_setup_time,       // a setup time below zero minutes (after cutting toward zero)
    invalid_date,              // not YYYY-MM-DD, or no such day
    outside_computable_period, // a night or year the ephemeris does not cover
    no_targets,                // nothing scheduled to put into a sequence
    io,                        // reading or writing a file
    reader_gone,               // the reader of a pipe went away (`| head`), which tools take quietly
    unknown_zone,              // a time zone name the zone table does not hold
    process_start,             // a program that could not be started
    invalid_horizon,           // a horizon file that gives no usable profile
    timed_out,                 // a download whose wait outlasted its time-out, or its deadline passed
    too_long,                  // a download whose answer outgrew the request's limit
    invalid_exposure_plan,     // a filter of the exposure plan that cannot be read
    invalid_frame,             // a captured frame whose header cannot be read
    invalid_project,           // a project file that is broken, foreign or from a later version
};

struct Error {
    ErrorKind kind = ErrorKind::other;
    std::string message;  // German, for the user
};

// The one exception type of the engine; what() is a German sentence for the user.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message, ErrorKind kind = ErrorKind::other)
        : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const { return kind_; }
    Error error() const { return {kind_, what()}; }

private:
    ErrorKind kind_;
};

// The German text of an exception for the user: a Failure's own sentence, else a fixed one;
// a library's text ("bad optional access") says nothing to a user.
std::string failure_message(const std::exception& failure);

template <typename T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result failure(Error error) { return Result(std::move(error), 0); }
    static Result failure(ErrorKind kind, std::string message) { return failure(Error{kind, std::move(message)}); }
    static Result failure(std::string message) { return failure(ErrorKind::other, std::move(message)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& {
        if (!value_) throw Failure(error_.message, error_.kind);
        return *value_;
    }
    T&& value() && {
        if (!value_) throw Failure(error_.message, error_.kind);
        return std::move(*value_);
    }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    // Only meaningful for a failure.
    const Error& error() const { return error_; }
    ErrorKind kind() const { return error_.kind; }
    const std::string& message() const { return error_.message; }

private:
    Result(Error error, int) : error_(std::move(error)) {}
    std::optional<T> value_;
    Error error_;
};

// Done, or what went wrong.
template <>
class Result<void> {
public:
    Result() = default;
    static Result failure(Error error) {
        Result result;
        result.error_ = std::move(error);
        result.failed_ = true;
        return result;
    }
    static Result failure(ErrorKind kind, std::string message) { return failure(Error{kind, std::move(message)}); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Only meaningful for a failure.
    const Error& error() const { return error_; }
    ErrorKind kind() const { return error_.kind; }
    const std::string& message() const { return error_.message; }

private:
    Error error_;
    bool failed_ = false;
};

}  // namespace zelvaro
