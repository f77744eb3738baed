#include "behaviour_tree/composites/ParallelSelectorNode.h"

namespace Valmora::Ostrel::Nodes {

ParallelSelectorNode::~ParallelSelectorNode() = default;

State ParallelSelectorNode::OnUpdate() {
    // One success ends it; an aborted child counts as a success. When the abort covered the
    // parallel itself, its own tick protocol discards that result and reports `Aborted`.
    static constexpr FinishingRule kFirstSuccess{
        .onChildResult = {State::Success, State::Running, State::Success, State::Running},
        .whenSettled = State::Failure};
    return UpdateChildren(kFirstSuccess);
}

}  // namespace Valmora::Ostrel::Nodes
