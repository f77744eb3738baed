/*
 * Supplies the box sweep for the 2D directed cast, whose base class reads the keys and builds the
 * ray.
 */
#include "nodes/physics/BoxCast2DTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

BoxCast2DTask::~BoxCast2DTask() = default;

void BoxCast2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("size", size);
    Super::VisitFields(visit);
}

// Reached only with a ray that has a direction.
Engine::GameObject* BoxCast2DTask::CastAlong(const Ray& ray) const {
    return HitObject(
        Engine::Physics2D::BoxCast(ray.origin, size, 0.0f, ray.direction, maxDistance, cullingLayer));
}

}  // namespace Valmora::Ostrel::Nodes
