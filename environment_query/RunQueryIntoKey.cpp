/*
 * Binds a query to one agent, picks an item and stores its position.
 */
#include "environment_query/RunQueryIntoKey.h"

#include <optional>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/Node.h"
#include "engine/scene/Transform.h"
#include "environment_query/EnvironmentQuery.h"

namespace Valmora::Ostrel::EQS {

bool RunQueryIntoKey(const Node& node, EnvironmentQuery& query, float sampling, Vector3Key& key) {
    BehaviourRunner* runner = node.GetOwner();
    // Both are set on every run, null included, since the query object may still hold the agent of
    // an earlier run.
    query.SetQuerier(runner ? &runner->GetTransform() : nullptr);
    query.SetBlackboard(runner ? runner->GetBlackboard() : nullptr);
    const std::optional<EQItem> item = query.GetRandomlyItemBySampling(sampling);
    if (!item) return false;
    key.SetValue(item->GetPosition());
    return true;
}

}  // namespace Valmora::Ostrel::EQS
