#pragma once

#include <string>
#include <vector>

namespace Valmora::Ostrel {

class BehaviourTree;

/// Marks a tree asset as being copied into a nested tree for as long as the guard lives.
///
/// A tree that (directly or through other trees) runs itself would otherwise be copied without
/// end; the guard lets the task that would start the second copy refuse it instead.
class NestedTreeGuard {
public:
    explicit NestedTreeGuard(const BehaviourTree& tree);
    ~NestedTreeGuard();
    NestedTreeGuard(const NestedTreeGuard&) = delete;
    NestedTreeGuard& operator=(const NestedTreeGuard&) = delete;

    /// False when `asset` was already being copied further up: the copy must not be made.
    [[nodiscard]] bool IsAllowed() const { return allowed; }

private:
    const BehaviourTree* asset;
    bool allowed;
};

}  // namespace Valmora::Ostrel
