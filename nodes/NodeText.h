#pragma once

#include <memory>
#include <string>

#include "blackboard/Key.h"

namespace Valmora::Ostrel::Nodes {

/// The key's name, or "None" without a key: how descriptions name the keys a node reads.
[[nodiscard]] inline std::string KeyNameOrNone(const Key* key) {
    return key ? key->GetName() : std::string("None");
}

template <class K>
[[nodiscard]] std::string KeyNameOrNone(const std::shared_ptr<K>& key) {
    return KeyNameOrNone(static_cast<const Key*>(key.get()));
}

/// The key's text form (a constant's value, a blackboard key's name), or "None" without a key.
[[nodiscard]] inline std::string KeyTextOrNone(const Key* key) {
    return key ? key->ToString() : std::string("None");
}

template <class K>
[[nodiscard]] std::string KeyTextOrNone(const std::shared_ptr<K>& key) {
    return KeyTextOrNone(static_cast<const Key*>(key.get()));
}

}  // namespace Valmora::Ostrel::Nodes
