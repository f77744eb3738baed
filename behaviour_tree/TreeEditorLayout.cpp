/*
 * Looks up and stores node positions by node address, and derives group membership from them.
 */
#include "behaviour_tree/TreeEditorLayout.h"

#include "behaviour_tree/Node.h"

namespace Valmora::Ostrel {

// The pointer refers into the vector, so a later SetPosition that appends may invalidate it.
const Engine::Vector2* TreeEditorLayout::PositionOf(const Node& node) const {
    for (const auto& [placed, position] : positions) {
        if (placed == &node) return &position;
    }
    return nullptr;
}

void TreeEditorLayout::SetPosition(const Node& node, Engine::Vector2 position) {
    for (auto& [placed, at] : positions) {
        if (placed == &node) {
            at = position;
            return;
        }
    }
    positions.emplace_back(&node, position);
}

// Rebuilds membership from scratch; a node inside overlapping frames joins each group. A frame at
// (10, 10) sized (100, 50) takes a node at (110, 60) but not one at (111, 60).
void TreeEditorLayout::AssignGroupMembers(const std::vector<std::shared_ptr<Node>>& treeNodes) {
    for (const auto& group : groups) {
        group->nodes.clear();
        const Engine::Vector2 low = group->position;
        const Engine::Vector2 high{group->position.x + group->size.x, group->position.y + group->size.y};
        for (const auto& [placed, at] : positions) {
            if (at.x < low.x || at.y < low.y || at.x > high.x || at.y > high.y) continue;
            for (const auto& node : treeNodes) {
                if (node.get() == placed) group->nodes.push_back(node);
            }
        }
    }
}

}  // namespace Valmora::Ostrel
