#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"

namespace Valmora::Ostrel {

class BehaviourTree;

/// Runs another tree asset as one step, directly on the runner's blackboard.
///
/// `runBehaviourTree` is the asset in a tree asset and the nested run-time tree in a run-time
/// tree: copying the outer tree copies the nested one, so every runner gets its own. The nested
/// tree is ticked once per tick of the task and its result is the task's result; an abort of
/// the task in the outer tree does not reach it, and the next activation resumes it where it
/// stood.
///
/// Without a tree the task warns once at initialisation and fails every tick.
class RunBehaviourTask : public TaskNode {
    ENGINE_OBJECT(RunBehaviourTask, TaskNode)

public:
    RunBehaviourTask();
    ~RunBehaviourTask() override;

    [[nodiscard]] const std::shared_ptr<BehaviourTree>& GetRunBehaviourTree() const {
        return runBehaviourTree;
    }
    void GetRunBehaviourTree(std::shared_ptr<BehaviourTree> value) { runBehaviourTree = std::move(value); }

    /// The wrap-node copy with its own copy of the nested tree.
    [[nodiscard]] std::shared_ptr<Node> Clone() override;
    /// The wrap-node redirection, then a fresh copy of the nested tree.
    void OnClone(const CloneData& cloneData) override;
    /// The wrap-node step, then binds the nested tree to the runner's blackboard.
    void OnInitialize() override;
    /// "Run Behaviour: " and the tree's name, or "Run Behaviour: None".
    [[nodiscard]] std::string GetDescription() const override;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    /// A copy of `runBehaviourTree`, or null (with an error logged) when that tree is already
    /// being copied further up: a tree that runs itself.
    [[nodiscard]] std::shared_ptr<BehaviourTree> CopyNested() const;

    std::shared_ptr<BehaviourTree> runBehaviourTree;
};

}  // namespace Valmora::Ostrel
