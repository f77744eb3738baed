#pragma once

#include <string>

namespace Valmora::Ostrel {

class BehaviourTree;

/// The tree as indented text, one node per line in execution order:
///
///     <order>  <indent><display name> (<class>) "<nodeName>": <description>
///
/// Orders are numbered as initialisation numbers them (the root -1, then 0, 1, …); decorators
/// and services are marked `[decorator]` / `[service]` and stand at their container's depth,
/// children one level deeper. The node name and the description appear when not empty. The
/// first line names the blackboard and the update mode. Reads the asset only.
[[nodiscard]] std::string PrintTree(BehaviourTree& tree);

}  // namespace Valmora::Ostrel
