/*
 * Reads a point's position from its transform on each call, caching nothing.
 */
#include "nodes/movement/AIWayPoint.h"

#include "engine/scene/Transform.h"

namespace Valmora::Ostrel {

AIWayPoint::~AIWayPoint() = default;

Engine::Vector3 AIWayPoint::GetPosition() const {
    return GetTransform().GetPosition();
}

}  // namespace Valmora::Ostrel
