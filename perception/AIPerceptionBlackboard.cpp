/*
 * Mirrors the perception's target into a transform key, and swaps that key for a matching one when
 * a list of keys is handed over. OnTargetChanged and OnSynchronization share the key member, so
 * later target changes are written to whichever key object was bound last.
 */
#include "perception/AIPerceptionBlackboard.h"

#include "blackboard/KeyAttributes.h"
#include "engine/core/Field.h"
#include "engine/scene/Transform.h"
#include "perception/AIPerceptionSource.h"

namespace Valmora::Ostrel::PerceptionSystem {

AIPerceptionBlackboard::AIPerceptionBlackboard() = default;
AIPerceptionBlackboard::~AIPerceptionBlackboard() = default;

void AIPerceptionBlackboard::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key, NonLocalAttribute::kFlags | HideSelfKeyAttribute::kFlags);
    Super::VisitFields(visit);
}

void AIPerceptionBlackboard::OnTargetChanged(AIPerceptionSource* source) {
    // The base runs first, so the detect or loss event is raised before this call writes the key.
    Super::OnTargetChanged(source);
    if (!key) return;
    key->SetValue(source ? Engine::Handle<Engine::Transform>(source->GetTransform())
                         : Engine::Handle<Engine::Transform>());
}

void AIPerceptionBlackboard::OnSynchronization(const std::vector<std::shared_ptr<Key>>& keys) {
    if (!key) return;
    for (const auto& candidate : keys) {
        if (!candidate || candidate->IsSync() || candidate->GetName() != key->GetName()) continue;
        // The first key of the name decides; one of another class cannot hold a transform.
        if (auto transformKey = std::dynamic_pointer_cast<TransformKey>(candidate))
            key = std::move(transformKey);
        return;
    }
}

}  // namespace Valmora::Ostrel::PerceptionSystem
