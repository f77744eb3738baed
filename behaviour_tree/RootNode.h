#pragma once

#include <memory>

#include "behaviour_tree/Node.h"

namespace Valmora::Ostrel {

/// The single entry node of every tree. It passes each tick to its one child, finishes whenever
/// the child finishes (with the same result) and is entered again on the next tick, so a tree
/// starts over from its first child after every result.
class RootNode final : public Node {
    ENGINE_OBJECT(RootNode, Node)

public:
    RootNode() = default;
    ~RootNode() override;

    [[nodiscard]] Node* GetChild() const { return child.get(); }
    [[nodiscard]] const std::shared_ptr<Node>& GetChildPointer() const { return child; }
    void SetChild(std::shared_ptr<Node> node) { child = std::move(node); }

    void SetupParentReference() override;
    /// This node, then the child's subtree.
    void Traverse(NodeVisitor visitor) override;
    void OnClone(const CloneData& cloneData) override;
    /// Fails, unentered, without a child; otherwise the tick protocol.
    State Update() override;
    [[nodiscard]] std::shared_ptr<Node> Clone() override;
    /// The name of the tree's blackboard asset when the root belongs to a tree that has one,
    /// otherwise "None".
    [[nodiscard]] std::string GetDescription() const override;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override { return child->Update(); }

private:
    std::shared_ptr<Node> child;
};

}  // namespace Valmora::Ostrel
