/*
 * Finds a node's copy in the clone map, which `CompositeNode::OnClone` uses to redirect its
 * children.
 */
#include "behaviour_tree/CloneData.h"

#include "behaviour_tree/Node.h"
#include "engine/core/Errors.h"

namespace Valmora::Ostrel {

std::shared_ptr<Node> CloneData::CopyOf(const Node* source) const {
    if (!source) return nullptr;
    auto it = cloneNodeMap.find(source);
    // Throwing keeps a duplicated tree from silently losing a reference.
    if (it == cloneNodeMap.end()) {
        throw Engine::KeyNotFoundError(
            "The node " + source->GetType().Name() +
            " has no copy in the clone map: it is not part of the duplicated asset.");
    }
    return it->second;
}

}  // namespace Valmora::Ostrel
