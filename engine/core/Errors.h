#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// The standard error kinds that framework misuse is reported with.
/// Each carries the exact message text its thrower gives.

/// An operation the object does not support (for example restarting a lazy sequence).
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A lookup by key that must find something and did not.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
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

}  // namespace Engine
