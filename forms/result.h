#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace forms {

// Why an operation failed, in words the user is shown.
struct Failure
{
    QString reason;
};

// What an operation that can fail for the user gives back: its value, or the reason it failed.
// Every such operation in the program returns one of these.
template <class T = void> class [[nodiscard]] Result
{
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.reason)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return *value_; }
    T &value() & { return *value_; }
    T &&value() && { return std::move(*value_); }
    const T &operator*() const & { return *value_; }
    const T *operator->() const { return &*value_; }
    // The reason, empty when the operation succeeded.
    const QString &error() const { return error_; }

private:
    std::optional<T> value_;
    QString error_;
};

template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : ok_(false), error_(std::move(failure.reason)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString &error() const { return error_; }

private:
    bool ok_ = true;
    QString error_;
};

} // namespace forms
