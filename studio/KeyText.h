#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Valmora::Ostrel {
class Key;
}

namespace Valmora::Ostrel::Studio {

/// Finds the scene object a transform key's text names; null when there is none (the caller may
/// also make one).
using TransformFinder = std::function<Engine::Transform*(std::string_view name)>;

/// Sets `key` through its `SetValue` (so observers hear of it as of any write) from `text` read by
/// the key's class: true/false (or 1/0), whole numbers, numbers, text as it is, vectors as "x,y"
/// or "x,y,z" and quaternions as "x,y,z,w" (spaces and surrounding parentheses allowed, as the
/// live view shows them), a transform key the name of a scene object found by `find`, or "none"
/// to clear it. Empty when it was set, otherwise why not ("\"abc\" is not a value for the
/// IntKey Health").
[[nodiscard]] std::string SetKeyFromText(Key& key, std::string_view text, const TransformFinder& find);

}  // namespace Valmora::Ostrel::Studio
