/*
 * Supplies the capsule sweep for the 2D directed cast, whose base class reads the keys and builds
 * the ray.
 */
#include "nodes/physics/CapsuleCast2DTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

CapsuleCast2DTask::~CapsuleCast2DTask() = default;

void CapsuleCast2DTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("size", size);
    visit.Field("capsuleDirection2D", capsuleDirection2D);
    Super::VisitFields(visit);
}

// The capsule's orientation comes from capsuleDirection2D alone, because the angle passed is fixed
// at 0.
Engine::GameObject* CapsuleCast2DTask::CastAlong(const Ray& ray) const {
    return HitObject(Engine::Physics2D::CapsuleCast(ray.origin, size, capsuleDirection2D, 0.0f, ray.direction,
                                                    maxDistance, cullingLayer));
}

}  // namespace Valmora::Ostrel::Nodes
