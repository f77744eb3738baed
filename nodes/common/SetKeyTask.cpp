#include "nodes/common/SetKeyTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

SetKeyTask::~SetKeyTask() = default;

void SetKeyTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("blackboardKey", blackboardKey, Engine::kFieldNonLocal);
    visit.Field("keyReceiver", keyReceiver, Engine::kFieldInline);
    Super::VisitFields(visit);
}

State SetKeyTask::OnUpdate() {
    if (!keyReceiver || !blackboardKey) return State::Failure;
    keyReceiver->Apply(blackboardKey.get());
    return State::Success;
}

std::string SetKeyTask::GetDescription() const {
    if (!keyReceiver) return std::string();
    std::string text = keyReceiver->GetDescription(blackboardKey.get());
    if (text.empty()) return text;
    return "Set Key: " + text;
}

}  // namespace Valmora::Ostrel::Nodes
