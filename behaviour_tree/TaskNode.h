#pragma once

#include "behaviour_tree/WrapNode.h"

namespace Valmora::Ostrel {

/// The base of every leaf action. A concrete task provides `OnUpdate` and usually some of
/// `OnEntry`, `OnExit` and `GetDescription`; decorators and services come from `WrapNode`.
class TaskNode : public WrapNode {
    ENGINE_OBJECT(TaskNode, WrapNode)

public:
    TaskNode() { kindFlags |= kTaskFlag; }
    ~TaskNode() override;

    /// While the tree's current node is a task with this flag set, the tree ignores every
    /// observer jump request. Default false.
    [[nodiscard]] bool IgnoreAbortSelf() const { return ignoreAbortSelf; }
    void IgnoreAbortSelf(bool value) { ignoreAbortSelf = value; }

    /// A task is a leaf: its traversal is its decorators, itself and its services, never more
    /// (composites rely on it to skip tasks that have nothing to leave).
    void Traverse(NodeVisitor visitor) final { WrapNode::Traverse(visitor); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    bool ignoreAbortSelf = false;
};

}  // namespace Valmora::Ostrel
