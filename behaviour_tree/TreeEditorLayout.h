#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "behaviour_tree/Group.h"
#include "behaviour_tree/Note.h"
#include "engine/core/Vector2.h"

namespace Valmora::Ostrel {

class Node;

/// What the graph editor keeps in a tree asset beside its nodes: where it draws each node, the
/// titled frames around nodes (groups) and the text notes. Nothing at run time reads it, and a
/// runner's copy of the tree does not carry it.
struct TreeEditorLayout {
    /// The drawing position of each node that has one (the top left corner of its box), in the
    /// order the nodes were read. Nodes without a position are laid out by the editor.
    std::vector<std::pair<const Node*, Engine::Vector2>> positions;
    std::vector<std::shared_ptr<Group>> groups;
    std::vector<std::shared_ptr<Note>> notes;

    /// The position of `node`, or null when it has none.
    [[nodiscard]] const Engine::Vector2* PositionOf(const Node& node) const;
    void SetPosition(const Node& node, Engine::Vector2 position);
    /// Makes each group's `nodes` the nodes whose position lies inside its frame (`position` to
    /// `position + size`, edges included), in the order of `positions`.
    void AssignGroupMembers(const std::vector<std::shared_ptr<Node>>& treeNodes);
    [[nodiscard]] bool Empty() const { return positions.empty() && groups.empty() && notes.empty(); }
};

}  // namespace Valmora::Ostrel
