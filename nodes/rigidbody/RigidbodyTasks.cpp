/*
 * Runs the update shared by the 3D and 2D body tasks. HasKeys is asked first, then the target's
 * transform is looked up, then its body component, and Apply runs last. Each earlier step can end
 * in Failure, so Apply gets a body that exists and can rely on whatever HasKeys checked.
 */
#include "nodes/rigidbody/RigidbodyTasks.h"

#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Nodes {

template <class Body>
BodyTask<Body>::~BodyTask() = default;

template <class Body>
void BodyTask<Body>::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("target", target);
    TaskNode::VisitFields(visit);
}

template <class Body>
State BodyTask<Body>::OnUpdate() {
    if (!HasKeys()) return State::Failure;
    Engine::Transform* transform = nullptr;
    // The handle reads none once its object is destroyed, so a dead target fails here too.
    if (!KeyUtilities::TryGetTransform(target, transform) || !transform) return State::Failure;
    Body* body = transform->GetGameObject().template GetComponent<Body>();
    if (!body) return State::Failure;
    Apply(*body);
    return State::Success;
}

// The template's members are defined only here, so a body type without such a line would fail to
// link.
template class BodyTask<Engine::Rigidbody>;
template class BodyTask<Engine::Rigidbody2D>;

}  // namespace Valmora::Ostrel::Nodes
