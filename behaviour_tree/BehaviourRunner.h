#pragma once

#include <memory>
#include <vector>

#include "blackboard/IBlackboardProvider.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Valmora::Ostrel {

class BehaviourTree;
class Blackboard;

/// Brings a behaviour tree asset to life on one agent.
///
/// When created, the runner clones the tree's blackboard asset (its self keys set to this
/// object's transform, sync receivers on the object and its active descendants told of the
/// keys), clones the tree asset, binds every node's key fields to that blackboard by name and
/// initialises the nodes. Before its first frame it starts every node once; then it ticks the
/// tree in the engine callback that the run-time tree's update mode selects, read afresh on
/// every callback. A disabled runner pauses its tree exactly where it stands.
///
/// Another component may ask for the blackboard or the tree before the runner's creation
/// callback ran (during play): it gets the objects the runner then keeps.
class BehaviourRunner : public Engine::Component, public IBlackboardProvider {
    ENGINE_OBJECT(BehaviourRunner, Engine::Component)

public:
    BehaviourRunner();
    ~BehaviourRunner() override;

    /// Raised once the run-time tree exists and is initialised. Subscribers added after the
    /// runner made its tree are not called for that tree.
    Engine::Event<BehaviourTree&> OnCloneTreeCompleted;

    /// The tree asset.
    [[nodiscard]] const std::shared_ptr<BehaviourTree>& GetSharedBehaviourTree() const {
        return sharedBehaviourTree;
    }
    /// Replaces the tree asset. A different asset drops the run-time tree and blackboard (the
    /// old nodes are not exited) and makes and initialises new ones at once, without `OnStart`.
    /// Safe from code the tree itself runs (a task, a node's start, a flow hook): the dropped
    /// tree and blackboard then live on until the runner's call into the tree has returned.
    void SetSharedBehaviourTree(std::shared_ptr<BehaviourTree> tree);
    /// Puts `tree` (a new version of the tree asset, read again from its file) in the place of the
    /// running one, keeping what the agent knows: the new run-time blackboard is a clone of the
    /// new tree's blackboard in which every key that the old run-time blackboard holds under the
    /// same name, of exactly the same class and the same sync flag, is that very key object, so
    /// its value, its observers and the game code that holds it carry over; other keys start at
    /// their defaults. The old tree is aborted (its started nodes are left as by an abort) and
    /// dropped, sync receivers are told of the keys again, and the new tree starts from its root
    /// (with `OnStart` when the runner has started). Call it between frames, not from code the
    /// tree runs.
    void ReloadBehaviourTree(std::shared_ptr<BehaviourTree> tree);
    /// The run-time tree; made now if it does not exist yet and the application is playing.
    /// Null outside play (until the runner made it) and without an asset.
    [[nodiscard]] const std::shared_ptr<BehaviourTree>& GetBehaviourTree();
    /// The blackboard asset of the tree asset, or null without a tree asset.
    [[nodiscard]] std::shared_ptr<Blackboard> GetSharedBlackboard() const override;
    /// The run-time blackboard; made now if it does not exist yet and the application is
    /// playing. Null when the tree asset has no blackboard.
    [[nodiscard]] const std::shared_ptr<Blackboard>& GetBlackboard() override;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// Creation: makes the run-time blackboard and tree, or warns and disables the runner when
    /// it has no tree asset.
    void Awake() override;
    /// Before the first frame: `OnStart` on every node.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    /// Marks the run-time tree as no longer running; nothing is exited.
    void OnDestroy() override;

private:
    /// Marks a call from the runner into its run-time tree for as long as it lives.
    class TreeCall;

    void AssociateContent();
    void AssociateBlackboard();
    void AssociateTree();
    void Tick();

    std::shared_ptr<BehaviourTree> sharedBehaviourTree;
    std::shared_ptr<BehaviourTree> behaviourTree;
    std::shared_ptr<Blackboard> blackboard;
    // Calls into the run-time tree in progress, and what a tree swap dropped during them: the
    // code that swapped is still running on the old tree, which must outlive the outermost call.
    int treeCalls = 0;
    std::vector<std::shared_ptr<Engine::Object>> dropped;
};

}  // namespace Valmora::Ostrel
