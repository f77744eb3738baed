/*
 * Runs the 2D segment query for LineCast against the layers in cullingLayer and returns the object
 * hit.
 */
#include "nodes/physics/LineCast2DTask.h"

namespace Valmora::Ostrel::Nodes {

LineCast2DTask::~LineCast2DTask() = default;

Engine::GameObject* LineCast2DTask::CastLine(const Vector& from, const Vector& to) const {
    return HitObject(Engine::Physics2D::Linecast(from, to, cullingLayer));
}

}  // namespace Valmora::Ostrel::Nodes
