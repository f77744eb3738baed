#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "behaviour_tree/NodeContentAttribute.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel::Nodes {

/// Registers node class `T` by name with the descriptor tools list and draw it by.
template <class T>
void RegisterNode(NodeContentAttribute content) {
    Engine::TypeRegistry::Register<T>().SetAttribute(std::move(content));
}

/// Registers node class `T` as `name`, listed in the creation menu as `group`/`name`.
template <class T>
void RegisterNodeInGroup(std::string_view group, std::string_view name) {
    RegisterNode<T>({.name = std::string(name), .path = std::string(group) + "/" + std::string(name)});
}

}  // namespace Valmora::Ostrel::Nodes
