#pragma once

#include "blackboard/Keys.h"

namespace Valmora::Ostrel {
class Node;
}

namespace Valmora::Ostrel::EQS {

class EnvironmentQuery;

/// Runs `query` for `node`'s agent, as the query task and service do: sets the query's querier
/// to the agent's transform and its blackboard to the agent's, picks an item with `sampling`,
/// and writes the item's position into `key` (observers hear of it only when the value
/// changes). True when an item was written. A node run without a runner queries with neither.
bool RunQueryIntoKey(const Node& node, EnvironmentQuery& query, float sampling, Vector3Key& key);

}  // namespace Valmora::Ostrel::EQS
