#include "behaviour_tree/NestedTreeGuard.h"

#include <algorithm>

namespace Valmora::Ostrel {

namespace {

// The copies under way on this thread (a copy runs on its world's thread from start to end); the
// stack is as deep as the nesting of trees.
std::vector<const BehaviourTree*>& CopiesInProgress() {
    static thread_local std::vector<const BehaviourTree*> stack;
    return stack;
}

}  // namespace

NestedTreeGuard::NestedTreeGuard(const BehaviourTree& tree) : asset(&tree) {
    auto& stack = CopiesInProgress();
    allowed = std::find(stack.begin(), stack.end(), asset) == stack.end();
    if (allowed) stack.push_back(asset);
}

NestedTreeGuard::~NestedTreeGuard() {
    if (allowed) CopiesInProgress().pop_back();
}

}  // namespace Valmora::Ostrel
