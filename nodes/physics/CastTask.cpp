#include "nodes/physics/CastTask.h"

#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel::Nodes {

CastTask::~CastTask() = default;

void CastTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("message", message, Engine::kFieldMessageName);
    visit.Field("arg", arg);
    Super::VisitFields(visit);
}

void CastTask::SetMessage(std::string name) {
    message = std::move(name);
    InternMessage();
}

void CastTask::InternMessage() {
    // No component answers the empty name, so it stays uninterned and nothing is sent.
    messageId = message.empty() ? Engine::MessageId() : Engine::MessageId::Of(message);
}

void CastTask::OnInitialize() {
    Super::OnInitialize();
    InternMessage();
}

State CastTask::OnUpdate() {
    if (!HasKeys()) return State::Failure;
    Engine::GameObject* hit = Cast();
    if (!hit) return State::Failure;
    // A tree ticked without initialisation (tools) interns here, once.
    if (!messageId.IsValid() && !message.empty()) InternMessage();
    if (!messageId.IsValid()) return State::Success;
    Engine::Value value;
    const bool hasValue = arg && KeyUtilities::TryCastValueTo(*arg, value);
    hit->SendMessage(messageId, hasValue ? &value : nullptr);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
