/*
 * Compares the tag of a keyed scene object with a list by linear search, reading key, object and
 * tag anew at each evaluation.
 */
#include "nodes/decorators/ObjectTagConditionDecorator.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Nodes {

ObjectTagConditionDecorator::~ObjectTagConditionDecorator() = default;

void ObjectTagConditionDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("objectToCheck", objectToCheck, Engine::kFieldNonLocal);
    visit.Field("tags", tags);
    Super::VisitFields(visit);
}

bool ObjectTagConditionDecorator::CalculateResult() {
    // A missing key and a key without a live object both become null here, so one test covers
    // them.
    const Engine::Transform* transform = objectToCheck ? objectToCheck->GetValue().Get() : nullptr;
    if (!transform) return false;
    const std::string& tag = transform->GetGameObject().GetTag();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace Valmora::Ostrel::Nodes
