/*
 * Finds the nodes a node owns by visiting its fields and passing on those declared as node
 * references, alone or in a list. Other kinds of field are skipped, and nodes found are not
 * descended into, so a caller wanting the whole subtree must recurse itself.
 */
#include "behaviour_tree/OwnedNodes.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel {

namespace {

// Tests the declared type of the field, not its current value, so a null reference still counts;
// this also makes the static casts below valid.
[[nodiscard]] bool HoldsNodes(const Engine::FieldRef& field) {
    return field.kind == Engine::FieldKind::ObjectRef && field.type &&
           field.type->IsSubclassOf(Node::StaticType());
}

class OwnedNodeFinder final : public Engine::FieldVisitor {
public:
    explicit OwnedNodeFinder(OwnedNodeVisitor callback) : visitor(callback) {}

    void Visit(std::string_view name, const Engine::FieldRef& field, std::uint32_t flags) override {
        (void)flags;
        if (HoldsNodes(field)) {
            visitor(name, -1, std::static_pointer_cast<Node>(field.objectOps->get(field.data)));
            return;
        }
        if (field.kind != Engine::FieldKind::List) return;
        // The prototype tells the element type without needing an element, so lists of other
        // things are skipped before any access.
        if (!HoldsNodes(field.listOps->prototype())) return;
        // The size is read once, so a visitor must not shrink the list during the walk.
        const std::size_t count = field.listOps->size(field.data);
        for (std::size_t i = 0; i < count; ++i) {
            const Engine::FieldRef element = field.listOps->element(field.data, i);
            visitor(name, static_cast<int>(i),
                    std::static_pointer_cast<Node>(element.objectOps->get(element.data)));
        }
    }

private:
    OwnedNodeVisitor visitor;
};

}  // namespace

void ForEachOwnedNode(Node& node, OwnedNodeVisitor visitor) {
    OwnedNodeFinder finder(visitor);
    node.VisitFields(finder);
}

}  // namespace Valmora::Ostrel
