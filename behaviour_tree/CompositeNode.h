#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "behaviour_tree/WrapNode.h"

namespace Valmora::Ostrel {

/// A wrap node with an ordered list of children (first = highest priority) and a cursor,
/// `current`, on the child being run. Concrete composites decide in `OnUpdate` which child to
/// tick; entering, leaving, decorators, services, the empty-children rule and the clean-up of
/// children left behind are common to all of them.
class CompositeNode : public WrapNode {
    ENGINE_OBJECT(CompositeNode, WrapNode)

public:
    // Kept inside the node: the tick reads the current child's entry, and copies allocate nothing
    // for a composite of up to four children.
    using ChildList = Engine::InlineVector<std::shared_ptr<Node>, 4>;

    CompositeNode() { kindFlags |= kCompositeTraversalFlag; }
    ~CompositeNode() override;

    /// `children[index]` when 0 ≤ index < count, otherwise null. Composites that run their
    /// children in another order override it; the loops of concrete composites read children
    /// through it.
    [[nodiscard]] virtual Node* GetChild(int index) const {
        // Inline, so composites that do not reorder (the final ones) call it directly.
        if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
        return children[static_cast<std::size_t>(index)].get();
    }

    /// The list itself.
    [[nodiscard]] ChildList& GetChildren() { return children; }
    [[nodiscard]] const ChildList& GetChildren() const { return children; }
    void SetChildren(ChildList list) { children = std::move(list); }
    void AddChild(std::shared_ptr<Node> node) { children.push_back(std::move(node)); }
    /// Removes the first occurrence; false when absent.
    bool RemoveChild(const Node* node);
    void RemoveChildren() { children.clear(); }
    [[nodiscard]] int GetChildCount() const { return static_cast<int>(children.size()); }
    [[nodiscard]] int GetCurrent() const { return current; }

    /// The child after `child` by the indexes built at initialisation; null when `child` is
    /// not a registered child or is the last one.
    [[nodiscard]] Node* NextChild(const Node* child) const;
    /// Makes the composite continue at `jumpNode` (observer aborts): enters the composite if it
    /// is not started (`OnEntry`, no `Started`, no `Update`) and moves `current` to the
    /// position at which `GetChild` yields `jumpNode`, so a composite that reorders its
    /// children resumes at the child named. Nothing when `jumpNode` is not a child.
    void JumpToNode(const Node* jumpNode);

    /// The wrap-node links; then each child gets this composite as parent and its index is
    /// recorded. Throws `Engine::DuplicateKeyError` when one child object is listed twice.
    void SetupParentReference() override;
    /// The wrap-node traversal, then each child's subtree in list order. A class that
    /// overrides it to visit nodes beyond those lists calls `DeclareOwnTraversal()` in its
    /// constructor.
    void Traverse(NodeVisitor visitor) override;
    void OnClone(const CloneData& cloneData) override;
    /// Fails at once, unentered, without children; otherwise the wrap-node tick, after which a
    /// finished or aborted composite restores the children after `current`.
    State Update() override;
    [[nodiscard]] std::shared_ptr<Node> Clone() override;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void SetCurrent(int value) { current = value; }
    /// Says that this class's `Traverse` reaches nodes that are not in its lists: a finishing
    /// composite then always restores it, instead of first looking through its lists for a
    /// started node (which would miss the others).
    void DeclareOwnTraversal() { kindFlags &= static_cast<std::uint8_t>(~kCompositeTraversalFlag); }

    int current = 0;  // before `children`: the two are read together on every tick
    ChildList children;
    /// (child, index in `children`), sorted by child for lookup; built once at initialisation.
    std::vector<std::pair<const Node*, int>> childIndexes;
};

}  // namespace Valmora::Ostrel
