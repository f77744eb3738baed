#include "behaviour_tree/BehaviourRunner.h"

#include <cstdint>
#include <unordered_map>

#include "behaviour_tree/BehaviourTree.h"
#include "blackboard/Blackboard.h"
#include "blackboard/KeyBinding.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel {

class BehaviourRunner::TreeCall {
public:
    explicit TreeCall(BehaviourRunner& caller) : runner(caller) { ++runner.treeCalls; }
    ~TreeCall() {
        if (--runner.treeCalls != 0 || runner.dropped.empty()) return;
        // Taken out first: the old nodes' destructors may reach this runner again.
        std::vector<std::shared_ptr<Engine::Object>> released;
        released.swap(runner.dropped);
    }
    TreeCall(const TreeCall&) = delete;
    TreeCall& operator=(const TreeCall&) = delete;

private:
    BehaviourRunner& runner;
};

namespace {

/// Puts the keys of `previous` into `fresh` wherever `fresh` has a key of the same name, exact
/// class and sync flag, level by level of the parent chain (a parent's keys are looked for among
/// the old parent's). Synced keys count too: every runner of the blackboard keeps sharing one
/// object, whichever of them reloaded first.
void AdoptKnownKeys(Blackboard& fresh, const Blackboard& previous) {
    std::unordered_map<std::string, const std::shared_ptr<Key>*> known;
    for (const auto& key : previous.GetKeys()) {
        if (key) known.emplace(key->Engine::Object::GetName(), &key);
    }
    for (auto& key : fresh.GetKeys()) {
        if (!key) continue;
        const auto found = known.find(key->Engine::Object::GetName());
        if (found == known.end()) continue;
        const std::shared_ptr<Key>& old = *found->second;
        if (&old->GetType() == &key->GetType() && old->IsSync() == key->IsSync()) key = old;
    }
    if (fresh.GetParent() && previous.GetParent()) AdoptKnownKeys(*fresh.GetParent(), *previous.GetParent());
}

}  // namespace

BehaviourRunner::BehaviourRunner() = default;
BehaviourRunner::~BehaviourRunner() = default;

void BehaviourRunner::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("sharedBehaviourTree", sharedBehaviourTree);
    Super::VisitFields(visit);
}

void BehaviourRunner::SetSharedBehaviourTree(std::shared_ptr<BehaviourTree> tree) {
    if (tree == sharedBehaviourTree) return;
    if (treeCalls != 0) {
        if (behaviourTree) dropped.push_back(std::move(behaviourTree));
        if (blackboard) dropped.push_back(std::move(blackboard));
    }
    behaviourTree.reset();
    blackboard.reset();
    sharedBehaviourTree = std::move(tree);
    AssociateContent();
}

void BehaviourRunner::ReloadBehaviourTree(std::shared_ptr<BehaviourTree> tree) {
    if (behaviourTree && behaviourTree->GetRootNode()) {
        const TreeCall call(*this);
        behaviourTree->GetRootNode()->Abort();
    }
    // Gone before the new tree exists: its observers watch keys the new tree keeps.
    behaviourTree.reset();
    const std::shared_ptr<Blackboard> oldBlackboard = std::move(blackboard);
    sharedBehaviourTree = std::move(tree);
    if (std::shared_ptr<Blackboard> shared = GetSharedBlackboard()) {
        blackboard = shared->Clone();
        if (oldBlackboard) AdoptKnownKeys(*blackboard, *oldBlackboard);
        SetSelfKeys(*blackboard, GetTransform());
        SynchronizeReceivers(GetGameObject(), *blackboard);
    }
    AssociateTree();
    if (behaviourTree && HasStarted()) {
        const TreeCall call(*this);
        behaviourTree->OnStart();
    }
}

const std::shared_ptr<BehaviourTree>& BehaviourRunner::GetBehaviourTree() {
    if (!behaviourTree && Engine::Application::IsPlaying()) AssociateTree();
    return behaviourTree;
}

std::shared_ptr<Blackboard> BehaviourRunner::GetSharedBlackboard() const {
    return sharedBehaviourTree ? sharedBehaviourTree->GetBlackboard() : nullptr;
}

const std::shared_ptr<Blackboard>& BehaviourRunner::GetBlackboard() {
    if (!blackboard && Engine::Application::IsPlaying()) AssociateBlackboard();
    return blackboard;
}

void BehaviourRunner::Awake() {
    if (!sharedBehaviourTree) {
        Engine::Debug::LogWarning("BehaviourRunner component of the (<i>" + GetObjectName() +
                                  "</i>) game object does not have a behaviour tree!");
        SetEnabled(false);
        return;
    }
    AssociateContent();
}

// The blackboard comes first: initialising the tree binds its key fields to it.
void BehaviourRunner::AssociateContent() {
    if (!blackboard) AssociateBlackboard();
    if (!behaviourTree) AssociateTree();
}

void BehaviourRunner::AssociateBlackboard() {
    std::shared_ptr<Blackboard> shared = GetSharedBlackboard();
    if (!shared) return;
    blackboard = shared->Clone();
    SetSelfKeys(*blackboard, GetTransform());
    SynchronizeReceivers(GetGameObject(), *blackboard);
}

void BehaviourRunner::AssociateTree() {
    if (!sharedBehaviourTree) return;
    // Stored before initialisation: a node that fails to initialise leaves the runner with the
    // partly initialised tree (and no completion notification).
    behaviourTree = sharedBehaviourTree->Clone();
    BehaviourTree& made = *behaviourTree;
    const TreeCall call(*this);
    made.Initialize(this);
    // A node that swapped the asset while initialising has had the new tree announced already.
    if (behaviourTree.get() == &made) OnCloneTreeCompleted.Raise(made);
}

void BehaviourRunner::Start() {
    if (!behaviourTree) return;
    const TreeCall call(*this);
    behaviourTree->OnStart();
}

void BehaviourRunner::Tick() {
    const TreeCall call(*this);
    behaviourTree->OnUpdate();
}

void BehaviourRunner::Update() {
    if (!behaviourTree) return;
    const UpdateMode mode = behaviourTree->GetUpdateMode();
    if (mode == UpdateMode::Update) {
        Tick();
    } else if (mode == UpdateMode::Custom) {
        const auto frame = static_cast<std::int32_t>(Engine::Time::GetFrameCount());
        if (IsCustomTickFrame(frame, behaviourTree->GetTickRate())) Tick();
    }
}

void BehaviourRunner::FixedUpdate() {
    if (behaviourTree && behaviourTree->GetUpdateMode() == UpdateMode::FixedUpdate) Tick();
}

void BehaviourRunner::LateUpdate() {
    if (behaviourTree && behaviourTree->GetUpdateMode() == UpdateMode::LateUpdate) Tick();
}

void BehaviourRunner::OnDestroy() {
    if (behaviourTree) behaviourTree->OnStop();
}

}  // namespace Valmora::Ostrel
