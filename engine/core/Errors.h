#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

/// The standard error kinds that framework misuse is reported with.
/// Each carries the exact message text its thrower gives.

/// An operation the object does not support (for example restarting a lazy sequence).
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A lookup by key that must find something and did not.
///
/// `what()` is the thrower's fixed message; the optional hint says what could have been meant
/// (the keys there are, the nearest names) and is added where the error is logged (`Describe`).
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
    KeyNotFoundError(const std::string& message, std::string hintText)
        : std::out_of_range(message), hint(std::move(hintText)) {}

    [[nodiscard]] const std::string& Hint() const { return hint; }

private:
    std::string hint;
};

/// An index or argument outside its allowed range.
class OutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// A key added twice to a map that requires unique keys.
class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// An argument that is none where an object is required.
class NullArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// An operation called on an object in a state that does not allow it.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The text to log for an error that escaped an operation: its message, then its hint in
/// parentheses when it carries one (`KeyNotFoundError`).
[[nodiscard]] inline std::string Describe(const std::exception& error) {
    std::string text = error.what();
    if (const auto* missing = dynamic_cast<const KeyNotFoundError*>(&error);
        missing && !missing->Hint().empty())
        text += " (" + missing->Hint() + ")";
    return text;
}

}  // namespace Engine
