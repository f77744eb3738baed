/*
 * Tests the straight-line distance between the runner's transform and a location read from a
 * blackboard key against a radius that is also a key. Both positions are read afresh on each
 * evaluation.
 */
#include "nodes/decorators/IsAtLocationDecorator.h"

#include <cmath>

#include "behaviour_tree/BehaviourRunner.h"
#include "engine/core/Field.h"
#include "engine/scene/Transform.h"
#include "nodes/NodeText.h"

namespace Valmora::Ostrel::Nodes {

IsAtLocationDecorator::~IsAtLocationDecorator() = default;

void IsAtLocationDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    visit.Field("acceptableRadius", acceptableRadius);
    Super::VisitFields(visit);
}

bool IsAtLocationDecorator::CalculateResult() {
    BehaviourRunner* const owner = GetOwner();
    if (!key || !acceptableRadius || !owner) return false;
    // Stays in force when a transform key holds no object or the key class is neither of those
    // below.
    Engine::Vector3 target = Engine::Vector3::Zero();
    if (key->IsA<TransformKey>()) {
        if (const Engine::Transform* transform = static_cast<const TransformKey&>(*key).GetValue().Get()) {
            target = transform->GetPosition();
        }
    } else if (key->IsA<Vector3Key>()) {
        target = static_cast<const Vector3Key&>(*key).GetValue();
    }
    const Engine::Vector3 agent = owner->GetTransform().GetPosition();
    const float dx = agent.x - target.x;
    const float dy = agent.y - target.y;
    const float dz = agent.z - target.z;
    // Height counts too. An agent at (3, 0, 4) with the target at the origin is 5 away, so a
    // radius of 5 passes and 4.9 does not.
    return acceptableRadius->GetValue() >= std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::string IsAtLocationDecorator::GetDescription() const {
    return "Is At Location: " + KeyNameOrNone(key);
}

}  // namespace Valmora::Ostrel::Nodes
