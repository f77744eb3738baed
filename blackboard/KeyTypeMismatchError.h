#pragma once

#include <stdexcept>

namespace Valmora::Ostrel {

/// A query or receiver was given a key of a class it was not made for (or no key at all).
///
/// It signals a tree wired wrongly in the editor, so nodes let it pass to their caller rather
/// than turning it into a `Failure` that would hide the mistake.
class KeyTypeMismatchError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Valmora::Ostrel
