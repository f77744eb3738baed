/*
 * Tests reachability by resolving two keys to world points and asking the navigation mesh for a
 * route between them. Both ends must resolve before a query runs, and the answer is worked out
 * afresh at each evaluation, with only the path object kept from one to the next.
 */
#include "nodes/decorators/NavMeshHasPathDecorator.h"

#include "blackboard/Keys.h"
#include "engine/core/Field.h"
#include "engine/scene/Transform.h"
#include "nodes/NodeText.h"

namespace Valmora::Ostrel::Nodes {

namespace {

/// The point a path end names; false for a transform key holding no live object.
[[nodiscard]] bool ReadEnd(const Key& key, Engine::Vector3& point) {
    // The origin is set first because a key that is neither class skips both branches and still
    // returns true.
    point = Engine::Vector3::Zero();
    if (key.IsA<TransformKey>()) {
        const Engine::Transform* transform = static_cast<const TransformKey&>(key).GetValue().Get();
        if (!transform) return false;
        point = transform->GetPosition();
    } else if (key.IsA<Vector3Key>()) {
        point = static_cast<const Vector3Key&>(key).GetValue();
    }
    return true;
}

}  // namespace

NavMeshHasPathDecorator::~NavMeshHasPathDecorator() = default;

void NavMeshHasPathDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("sourcePosition", sourcePosition, Engine::kFieldNonLocal);
    visit.Field("targetPosition", targetPosition, Engine::kFieldNonLocal);
    Super::VisitFields(visit);
}

bool NavMeshHasPathDecorator::CalculateResult() {
    if (!sourcePosition || !targetPosition) return false;
    Engine::Vector3 source;
    Engine::Vector3 target;
    if (!ReadEnd(*sourcePosition, source) || !ReadEnd(*targetPosition, target)) return false;
    // The status is compared as well as the return value, so a partial path gives false.
    return Engine::NavMesh::CalculatePath(source, target, Engine::NavMesh::kAllAreas, path) &&
           path.GetStatus() == Engine::NavMeshPathStatus::PathComplete;
}

std::string NavMeshHasPathDecorator::GetDescription() const {
    return "Has Path: " + KeyNameOrNone(sourcePosition) + " - " + KeyNameOrNone(targetPosition);
}

}  // namespace Valmora::Ostrel::Nodes
