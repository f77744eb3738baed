#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/core/Type.h"

namespace Valmora::Ostrel::Nodes {

/// A text written as a template argument: a node's class name, a field's name, a label.
template <std::size_t N>
struct TextArg {
    // NOLINTNEXTLINE(google-explicit-constructor): written as a plain string literal
    constexpr TextArg(const char (&value)[N]) { std::copy_n(value, N, text); }
    [[nodiscard]] constexpr std::string_view View() const { return {text, N - 1}; }

    char text[N];
};

/// A node class declared in one line: `Behaviour` (a family's template, given what its members
/// differ in) does the work, and `Name` is the class name that files, the type registry and tools
/// know the node by. A family lists its members as
///
///     /// Sets the source's pitch; a task placed without editing sets it to 0.
///     using SetAudioPitchTask = NodeClass<"SetAudioPitchTask", AudioSourceCall<...>>;
///
/// and registers them with their descriptors like any other node class. The registry records
/// `Behaviour`'s engine type as the base, as it would for a class derived by hand.
template <TextArg Name, class Behaviour>
class NodeClass final : public Behaviour {
    ENGINE_OBJECT_NAMED(NodeClass, Behaviour, Name.text)
};

}  // namespace Valmora::Ostrel::Nodes
