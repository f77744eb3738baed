/*
 * Runs a nested tree as a single task. Both copy routes, Clone and OnClone, obtain the nested tree
 * from CopyNested, which returns null when there is no tree or when the tree would contain itself.
 * Initialisation and ticking both accept that null, so a refused copy ends as a failing task.
 */
#include "behaviour_tree/RunBehaviourTask.h"

#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/NestedTreeGuard.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

RunBehaviourTask::RunBehaviourTask() = default;
RunBehaviourTask::~RunBehaviourTask() = default;

void RunBehaviourTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("runBehaviourTree", runBehaviourTree);
    Super::VisitFields(visit);
}

std::shared_ptr<BehaviourTree> RunBehaviourTask::CopyNested() const {
    if (!runBehaviourTree) return nullptr;
    // The guard lives until the Clone call below has returned, so it covers all copying nested
    // inside. If tree B holds a task that runs B, copying B reaches this function again for B and
    // is refused there, which ends the recursion.
    NestedTreeGuard guard(*runBehaviourTree);
    if (!guard.IsAllowed()) {
        Engine::Debug::LogError("Run Behaviour \"" + runBehaviourTree->GetName() +
                                "\" runs itself; the nested copy is not made and the task fails.");
        return nullptr;
    }
    return runBehaviourTree->Clone();
}

std::shared_ptr<Node> RunBehaviourTask::Clone() {
    auto copy = std::static_pointer_cast<RunBehaviourTask>(WrapNode::Clone());
    if (copy) copy->runBehaviourTree = CopyNested();
    return copy;
}

void RunBehaviourTask::OnClone(const CloneData& cloneData) {
    WrapNode::OnClone(cloneData);
    // The field still names the tree to copy when CopyNested reads it; only afterwards is it
    // overwritten with the result.
    runBehaviourTree = CopyNested();
}

void RunBehaviourTask::OnInitialize() {
    TaskNode::OnInitialize();
    if (!runBehaviourTree) {
        Engine::Debug::LogWarning("Run Behaviour task" +
                                  (GetName().empty() ? std::string() : " \"" + GetName() + "\"") +
                                  " has no behaviour tree; it fails every tick.");
        return;
    }
    // The nested tree gets the same owner as this task.
    runBehaviourTree->Initialize(GetOwner());
}

State RunBehaviourTask::OnUpdate() {
    return runBehaviourTree ? runBehaviourTree->OnUpdate() : State::Failure;
}

std::string RunBehaviourTask::GetDescription() const {
    return "Run Behaviour: " + (runBehaviourTree ? runBehaviourTree->GetName() : std::string("None"));
}

}  // namespace Valmora::Ostrel
