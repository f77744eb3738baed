#pragma once

namespace Valmora::Ostrel {

/// Registers the behaviour-tree classes by name (node bases, root, the standard composites,
/// `BehaviourTree`, `BehaviourRunner`, `Group`, `Note`), attaches each concrete node type's
/// `NodeContentAttribute`, and installs the loader of tree files. Safe to call more than once.
void RegisterBehaviourTreeTypes();

}  // namespace Valmora::Ostrel
