/*
 * Gives the cast templates one call for reading a position in either dimension; the result tells
 * whether the key gave one.
 */
#include "nodes/physics/CastDimension.h"

#include "blackboard/KeyUtilities.h"

namespace Valmora::Ostrel::Nodes {

bool Cast3D::ReadPosition(const std::shared_ptr<Key>& key, Vector& position) {
    return KeyUtilities::TryGetPosition3D(key, position);
}

bool Cast2D::ReadPosition(const std::shared_ptr<Key>& key, Vector& position) {
    return KeyUtilities::TryGetPosition2D(key, position);
}

}  // namespace Valmora::Ostrel::Nodes
