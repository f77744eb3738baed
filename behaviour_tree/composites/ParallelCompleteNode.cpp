#include "behaviour_tree/composites/ParallelCompleteNode.h"

namespace Valmora::Ostrel::Nodes {

ParallelCompleteNode::~ParallelCompleteNode() = default;

State ParallelCompleteNode::OnUpdate() {
    // The first child to finish, however it finished, ends the parallel with its result.
    static constexpr FinishingRule kFirstToFinish{
        .onChildResult = {State::Success, State::Failure, State::Aborted, State::Running},
        .whenSettled = State::Running};
    return UpdateChildren(kFirstToFinish);
}

}  // namespace Valmora::Ostrel::Nodes
