/*
 * Pushes a 3D body away from an explosion point, using three keys and two plain settings.
 * `HasKeys` guards the keys that `Apply` reads.
 */
#include "nodes/rigidbody/AddExplosionForceTask.h"

#include "engine/core/Field.h"
#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

AddExplosionForceTask::~AddExplosionForceTask() = default;

void AddExplosionForceTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("explosionForce", explosionForce);
    visit.Field("explosionPosition", explosionPosition);
    visit.Field("explosionRadius", explosionRadius);
    visit.Field("upwardsModifier", upwardsModifier);
    visit.Field("mode", mode);
    Super::VisitFields(visit);
}

bool AddExplosionForceTask::HasKeys() const {
    // `upwardsModifier` and `mode` are plain values with defaults, so they need no check.
    return AllSet(explosionForce, explosionPosition, explosionRadius);
}

void AddExplosionForceTask::Apply(Engine::Rigidbody& body) {
    // Dereferences the keys unchecked, so `HasKeys` must have passed first.
    body.AddExplosionForce(explosionForce->GetValue(), explosionPosition->GetValue(),
                           explosionRadius->GetValue(), upwardsModifier, mode);
}

}  // namespace Valmora::Ostrel::Nodes
