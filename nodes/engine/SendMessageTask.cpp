#include "nodes/engine/SendMessageTask.h"

#include "engine/core/Field.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Nodes {

SendMessageTask::~SendMessageTask() = default;

void SendMessageTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("receiver", receiver, Engine::kFieldNonLocal);
    visit.Field("methodName", methodName);
    visit.Field("valueKey", valueKey);
    Super::VisitFields(visit);
}

void SendMessageTask::SetMethodName(std::string name) {
    methodName = std::move(name);
    InternMethodName();
}

void SendMessageTask::InternMethodName() {
    // An empty name is left uninterned: no component can answer it, so it sends nothing.
    message = methodName.empty() ? Engine::MessageId() : Engine::MessageId::Of(methodName);
}

void SendMessageTask::OnInitialize() {
    Super::OnInitialize();
    InternMethodName();
}

State SendMessageTask::OnUpdate() {
    Engine::Transform* target = receiver ? receiver->GetValue().Get() : nullptr;
    if (!target) return State::Failure;
    // A tree ticked without initialisation (tools) interns here, once.
    if (!message.IsValid() && !methodName.empty()) InternMethodName();
    Engine::GameObject& object = target->GetGameObject();
    if (!valueKey) {
        if (message.IsValid()) object.SendMessage(message, nullptr);
        return State::Success;
    }
    const Engine::Value argument = valueKey->GetValueObject();
    if (argument.IsNone()) return State::Failure;
    if (message.IsValid()) object.SendMessage(message, &argument);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
