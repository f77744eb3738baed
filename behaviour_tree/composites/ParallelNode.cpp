#include "behaviour_tree/composites/ParallelNode.h"

#include <algorithm>

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

ParallelNode::~ParallelNode() = default;

void ParallelNode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("skipLeftNodes", skipLeftNodes);
    Super::VisitFields(visit);
}

void ParallelNode::OnInitialize() {
    CompositeNode::OnInitialize();
    childrenLeftToExecute.reserve(children.size());
}

void ParallelNode::OnEntry() {
    const auto count = static_cast<std::size_t>(GetChildCount());
    if (childrenLeftToExecute.size() != count) childrenLeftToExecute.assign(count, State::Running);
    std::fill(childrenLeftToExecute.begin(), childrenLeftToExecute.end(), State::Running);
}

State ParallelNode::OnUpdate() {
    if (childrenLeftToExecute.empty()) return State::Success;
    bool anyRunning = false;
    for (std::size_t i = 0; i < childrenLeftToExecute.size(); ++i) {
        if (!ShouldTick(i)) continue;
        Node* child = GetChild(static_cast<int>(i));
        if (!child) {
            AbortRunningChildren();
            return State::Failure;
        }
        const State result = child->Update();
        if (result == State::Failure || result == State::Aborted) {
            AbortRunningChildren();
            return result;
        }
        childrenLeftToExecute[i] = result;
        anyRunning = anyRunning || result == State::Running;
    }
    return anyRunning ? State::Running : State::Success;
}

void ParallelNode::AbortRunningChildren() {
    for (std::size_t i = 0; i < childrenLeftToExecute.size(); ++i) {
        if (childrenLeftToExecute[i] != State::Running) continue;
        if (Node* child = GetChild(static_cast<int>(i))) child->Abort();
    }
}

}  // namespace Valmora::Ostrel::Nodes
