#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "behaviour_tree/NodeContentAttribute.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel::Nodes {

/// The components a node expects on its runner's scene object. Editing tools read it to offer
/// adding them; at run time a node without its component fails in its own way.
struct RequiredComponentsAttribute {
    std::vector<const Engine::TypeInfo*> types;
};

/// Where the editor's add-component menu offers a framework component ("Valmora/Ostrel/...").
struct ComponentMenuAttribute {
    std::string path;
};

/// Registers the node class `T` by class name with the descriptor tools list and draw it by.
template <class T>
const Engine::TypeInfo& RegisterNode(NodeContentAttribute content) {
    const Engine::TypeInfo& type = Engine::TypeRegistry::Register<T>();
    type.SetAttribute(std::move(content));
    return type;
}

/// Registers node class `T` as `name`, listed in the creation menu as `group`/`name`.
template <class T>
const Engine::TypeInfo& RegisterNodeInGroup(std::string_view group, std::string_view name) {
    return RegisterNode<T>({.name = std::string(name), .path = std::string(group) + "/" + std::string(name)});
}

}  // namespace Valmora::Ostrel::Nodes
