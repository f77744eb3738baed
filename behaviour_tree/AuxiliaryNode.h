#pragma once

#include "behaviour_tree/Node.h"

namespace Valmora::Ostrel {

class WrapNode;

/// The base of decorators and services: nodes attached to a wrap node (their container) that
/// run in the container's chain on every tick that reaches the container.
///
/// `child` is the next link of that chain (the next decorator or service, or the container
/// itself); the container relinks it on every tick, so it is a non-owning link and is not
/// persisted (a persisted link would point a copy back into the asset, and a shared one would
/// make the container own itself through its decorators).
class AuxiliaryNode : public Node {
    ENGINE_OBJECT(AuxiliaryNode, Node)

public:
    AuxiliaryNode() { kindFlags |= kAuxiliaryFlag; }
    ~AuxiliaryNode() override;

    /// Called after every tick of the tree the node belongs to, whether or not the node is
    /// active (subscribed to the tree's `Updating` at initialisation).
    virtual void OnFlowUpdate() = 0;
    /// False once the class declared its flow hook empty (`DeclareEmptyFlowUpdate`): the tree
    /// then leaves the node out of its calls after every tick.
    [[nodiscard]] bool HasFlowUpdate() const { return (kindFlags & kEmptyFlowUpdateFlag) == 0; }

    /// Fails without entering the node when there is no next link; otherwise the tick protocol.
    State Update() override;
    /// Has the tree run `OnFlowUpdate` after each of its ticks, with `Updating` (unless the
    /// class declared its hook empty). Overrides call the base.
    void OnInitialize() override;

    [[nodiscard]] Node* GetChild() const { return child; }
    /// Set by the container when it links its chain.
    void SetChild(Node* next) { child = next; }
    [[nodiscard]] WrapNode* GetContainerNode() const { return containerNode; }
    /// Set by the container at initialisation.
    void SetContainerNode(WrapNode* container) { containerNode = container; }

protected:
    /// For the constructor of a class whose `OnFlowUpdate` does nothing and that no class
    /// derives from (`final`): calling the hook after every tick would change nothing. A class
    /// that may be derived from must not declare it, since a subclass may give the hook work.
    void DeclareEmptyFlowUpdate() { kindFlags |= kEmptyFlowUpdateFlag; }
    /// Passes the tick on along the chain (to the container after the last link).
    State UpdateChild() { return child ? child->Update() : State::Failure; }
    /// Cuts the rest of the chain short, leaving its started nodes with `leaveState`.
    void ResetChild(State leaveState);

    Node* child = nullptr;
    WrapNode* containerNode = nullptr;
};

}  // namespace Valmora::Ostrel
