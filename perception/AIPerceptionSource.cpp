/*
 * Ties a scene object to the collider registry for its lifetime. Awake looks up the collider and
 * registers the pair, and OnDestroy withdraws it through the pointer kept from that moment.
 */
#include "perception/AIPerceptionSource.h"

#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "perception/AIPerceptionSourceUtility.h"

namespace Valmora::Ostrel::PerceptionSystem {

AIPerceptionSource::~AIPerceptionSource() = default;

void AIPerceptionSource::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("observable", observable);
    Super::VisitFields(visit);
}

void AIPerceptionSource::Awake() {
    Engine::Collider* own = GetComponent<Engine::Collider>();
    collider = own;
    if (!own) {
        Engine::Debug::LogWarning("AIPerceptionSource on (" + GetObjectName() +
                                  ") has no collider on its object: agents cannot see it.");
        return;
    }
    if (AIPerceptionSourceUtility::Register(*own, *this)) {
        // Set only on success, so a refused source keeps null here and its OnDestroy leaves the
        // first source's entry in place.
        registeredCollider = own;
    } else {
        Engine::Debug::LogWarning("AIPerceptionSource on (" + GetObjectName() +
                                  ") ignored: its collider already belongs to another source.");
    }
}

void AIPerceptionSource::OnDestroy() {
    AIPerceptionSourceUtility::Unregister(registeredCollider, *this);
    registeredCollider = nullptr;
}

}  // namespace Valmora::Ostrel::PerceptionSystem
