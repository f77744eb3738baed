#pragma once

#include <memory>
#include <string>
#include <vector>

#include "behaviour_tree/TaskNode.h"

namespace Valmora::Ostrel {

class BehaviourTree;
class Blackboard;

/// Runs another tree asset as one step, with its own run-time tree and a blackboard linked to
/// the runner's where the assets are related:
///
/// - the sub-tree is written against the runner's blackboard asset: it works on the runner's
///   own run-time blackboard and sees every key the runner's nodes write, at once;
/// - its blackboard asset is a child of the runner's: it gets a private copy whose parent is
///   the runner's run-time blackboard, so inherited keys are the runner's and its own keys are
///   private;
/// - unrelated: a private copy, whose self keys hold the runner's transform.
///
/// A sub-tree asset without a blackboard runs on the runner's run-time blackboard (its nodes
/// can only hold constants, so there is nothing of its own to keep apart); a warning says so
/// once. Without an asset the task fails every tick.
///
/// The nested tree is ticked once per tick of the task and its result is the task's result.
/// An abort of the task in the outer tree does not reach the nested tree: the next activation
/// resumes it where it stood.
class SubTree : public TaskNode {
    ENGINE_OBJECT(SubTree, TaskNode)

public:
    SubTree();
    ~SubTree() override;

    [[nodiscard]] const std::shared_ptr<BehaviourTree>& GetSharedSubTree() const {
        return sharedBehaviourTree;
    }
    /// Replaces the asset. A different asset drops the nested tree (its nodes are not exited)
    /// and, in a run-time tree, makes the new blackboard and nested tree at once.
    void SetSharedSubTree(std::shared_ptr<BehaviourTree> asset);
    /// The nested run-time tree; made now if missing and the application is playing.
    [[nodiscard]] const std::shared_ptr<BehaviourTree>& GetSubTree();
    /// The blackboard asset of the sub-tree asset, or null.
    [[nodiscard]] std::shared_ptr<Blackboard> GetSharedBlackboard() const;
    /// The blackboard the nested tree is bound to; made now if missing and the application is
    /// playing.
    [[nodiscard]] const std::shared_ptr<Blackboard>& GetBlackboard();

    /// The wrap-node step, then the blackboard and the nested tree.
    void OnInitialize() override;
    /// "Sub tree: " and the asset's name, or "Sub tree: None".
    [[nodiscard]] std::string GetDescription() const override;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    void AssociateContent();
    void AssociateBlackboard();
    void AssociateTree();

    std::shared_ptr<BehaviourTree> sharedBehaviourTree;
    std::shared_ptr<BehaviourTree> behaviourTree;
    std::shared_ptr<Blackboard> blackboard;
    // Nested trees dropped by `SetSharedSubTree`. They are kept (stopped) until this node dies:
    // their observers may still be subscribed to keys of the runner's blackboard.
    std::vector<std::shared_ptr<BehaviourTree>> retiredTrees;
};

}  // namespace Valmora::Ostrel
