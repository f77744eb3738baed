#pragma once

#include <memory>
#include <unordered_map>

namespace Valmora::Ostrel {

class Node;
class Group;
class Note;

/// The record of a whole tree asset duplicated by the editing tools: each source object mapped
/// to its copy. Node types consume it in `OnClone` to point their references at the copies. No
/// run-time path builds one.
struct CloneData {
    std::unordered_map<const Node*, std::shared_ptr<Node>> cloneNodeMap;
    std::unordered_map<const Group*, std::shared_ptr<Group>> cloneGroupMap;
    std::unordered_map<const Note*, std::shared_ptr<Note>> cloneNoteMap;

    /// The copy of `source`; none for none. Throws `Engine::KeyNotFoundError` when a node that
    /// is not none has no copy in the map: a reference outside the duplicated asset.
    [[nodiscard]] std::shared_ptr<Node> CopyOf(const Node* source) const;
};

}  // namespace Valmora::Ostrel
