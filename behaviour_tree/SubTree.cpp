#include "behaviour_tree/SubTree.h"

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/NestedTreeGuard.h"
#include "blackboard/Blackboard.h"
#include "blackboard/KeyBinding.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

SubTree::SubTree() = default;
SubTree::~SubTree() = default;

void SubTree::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("sharedBehaviourTree", sharedBehaviourTree);
    Super::VisitFields(visit);
}

void SubTree::SetSharedSubTree(std::shared_ptr<BehaviourTree> asset) {
    if (asset == sharedBehaviourTree) return;
    if (behaviourTree) {
        behaviourTree->OnStop();
        retiredTrees.push_back(std::move(behaviourTree));
    }
    behaviourTree.reset();
    blackboard.reset();
    sharedBehaviourTree = std::move(asset);
    // An asset node (no tree yet) only stores the asset: nested copies belong to run-time trees.
    if (tree) AssociateContent();
}

const std::shared_ptr<BehaviourTree>& SubTree::GetSubTree() {
    if (!behaviourTree && Engine::Application::IsPlaying()) AssociateTree();
    return behaviourTree;
}

std::shared_ptr<Blackboard> SubTree::GetSharedBlackboard() const {
    return sharedBehaviourTree ? sharedBehaviourTree->GetBlackboard() : nullptr;
}

const std::shared_ptr<Blackboard>& SubTree::GetBlackboard() {
    if (!blackboard && Engine::Application::IsPlaying()) AssociateBlackboard();
    return blackboard;
}

void SubTree::OnInitialize() {
    TaskNode::OnInitialize();
    AssociateContent();
}

// The blackboard first: initialising the nested tree binds its key fields to it.
void SubTree::AssociateContent() {
    if (!blackboard) AssociateBlackboard();
    if (!behaviourTree) AssociateTree();
}

void SubTree::AssociateBlackboard() {
    if (!sharedBehaviourTree) return;
    const std::shared_ptr<Blackboard> own = sharedBehaviourTree->GetBlackboard();
    BehaviourRunner* const owner = GetOwner();
    const std::shared_ptr<Blackboard> runnerAsset = owner ? owner->GetSharedBlackboard() : nullptr;
    const std::shared_ptr<Blackboard> runnerBlackboard = owner ? owner->GetBlackboard() : nullptr;
    if (own == runnerAsset) {
        blackboard = runnerBlackboard;
        return;
    }
    if (!own) {
        Engine::Debug::LogWarning("Sub tree \"" + sharedBehaviourTree->GetName() +
                                  "\" has no blackboard; it runs on the blackboard of its runner.");
        blackboard = runnerBlackboard;
        return;
    }
    blackboard = own->Clone();
    if (runnerAsset && own->GetParent() == runnerAsset) {
        // The clone's parent chain is a private copy of the runner's asset; the inherited keys
        // must be the runner's own run-time keys instead.
        blackboard->SetParent(runnerBlackboard);
        return;
    }
    // Sync receivers of the agent are told only of the runner's own blackboard.
    if (owner) SetSelfKeys(*blackboard, owner->GetTransform());
}

void SubTree::AssociateTree() {
    if (!sharedBehaviourTree) return;
    NestedTreeGuard guard(*sharedBehaviourTree);
    if (!guard.IsAllowed()) {
        Engine::Debug::LogError("Sub tree \"" + sharedBehaviourTree->GetName() +
                                "\" runs itself; the nested copy is not made and the task fails.");
        return;
    }
    behaviourTree = sharedBehaviourTree->Clone();
    behaviourTree->Initialize(GetOwner(), blackboard.get());
}

State SubTree::OnUpdate() {
    return behaviourTree ? behaviourTree->OnUpdate() : State::Failure;
}

std::string SubTree::GetDescription() const {
    return "Sub tree: " + (sharedBehaviourTree ? sharedBehaviourTree->GetName() : std::string("None"));
}

}  // namespace Valmora::Ostrel
