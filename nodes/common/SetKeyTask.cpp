/*
 * Applies a receiver, which holds the value, to a blackboard key in a single update. The same pair
 * of key and receiver is also reported as a key use and described as text.
 */
#include "nodes/common/SetKeyTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

SetKeyTask::~SetKeyTask() = default;

void SetKeyTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("blackboardKey", blackboardKey, Engine::kFieldNonLocal);
    visit.Field("keyReceiver", keyReceiver, Engine::kFieldInline);
    Super::VisitFields(visit);
}

void SetKeyTask::VisitKeyUses(const std::function<void(const KeyUse&)>& visit) const {
    // Passes plain pointers that may be null, so a half-configured pair is reported too.
    visit(MakeKeyUse("blackboardKey", blackboardKey.get(), "keyReceiver", keyReceiver.get()));
}

State SetKeyTask::OnUpdate() {
    if (!keyReceiver || !blackboardKey) return State::Failure;
    // The check above lets the lambda dereference `keyReceiver`. A mismatch thrown by `Apply`
    // leaves the method before `Success` is returned.
    UseKeyNamingMismatch(
        *this, [this] { return GetName(); }, "blackboardKey", blackboardKey.get(),
        [this] { keyReceiver->Apply(blackboardKey.get()); });
    return State::Success;
}

std::string SetKeyTask::GetDescription() const {
    if (!keyReceiver) return std::string();
    std::string text = keyReceiver->GetDescription(blackboardKey.get());
    if (text.empty()) return text;
    return "Set Key: " + text;
}

}  // namespace Valmora::Ostrel::Nodes
