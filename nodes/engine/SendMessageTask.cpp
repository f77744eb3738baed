/*
 * Delivers a named message to a scene object and reports the ones nobody answers. Setting the name
 * or initialising the node turns the text into an id; an update resolves the receiver and the
 * optional argument, then hands them to Send, which turns to WarnUnanswered when no component
 * responds. The list of warned receivers is shared by those two and emptied by a name change.
 */
#include "nodes/engine/SendMessageTask.h"

#include <string>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Nodes {

SendMessageTask::~SendMessageTask() = default;

void SendMessageTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("receiver", receiver, Engine::kFieldNonLocal);
    visit.Field("methodName", methodName, Engine::kFieldMessageName);
    visit.Field("valueKey", valueKey);
    Super::VisitFields(visit);
}

void SendMessageTask::SetMethodName(std::string name) {
    methodName = std::move(name);
    InternMethodName();
    unansweredReceivers.clear();  // a new name may go unanswered by the same receivers: say so again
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
        // An empty name leaves the id invalid, so nothing is sent yet the task succeeds.
        if (message.IsValid()) Send(object, nullptr);
        return State::Success;
    }
    const Engine::Value argument = valueKey->GetValueObject();
    if (argument.IsNone()) return State::Failure;
    if (message.IsValid()) Send(object, &argument);
    return State::Success;
}

void SendMessageTask::Send(Engine::GameObject& object, const Engine::Value* argument) {
    if (object.SendMessage(message, argument)) return;
    // The list is searched only after a send went unanswered. Matching is by object identity, so
    // two receivers with the same name are each warned about.
    for (const auto& warned : unansweredReceivers) {
        if (warned.Get() == &object) return;
    }
    WarnUnanswered(object);
}

void SendMessageTask::WarnUnanswered(Engine::GameObject& object) {
    // Handles that no longer resolve are dropped before the new one is added, which keeps
    // destroyed receivers from piling up: with A gone and B alive, warning about C leaves B and C.
    std::erase_if(unansweredReceivers, [](const Engine::Handle<Engine::GameObject>& gone) { return !gone; });
    unansweredReceivers.emplace_back(&object);

    // Each later part is appended only when it is known, so the warning can also be built for an
    // unnamed node with no tree or runner.
    std::string where = "Send Message task";
    if (const std::string name = GetName(); !name.empty()) where += " \"" + name + "\"";
    if (const BehaviourTree* owningTree = GetBehaviourTree())
        where += " of the tree \"" + owningTree->GetName() + "\"";
    if (const BehaviourRunner* runner = GetOwner())
        where += " on \"" + runner->GetGameObject().GetName() + "\"";
    // A name no class answers is a misspelling; one that others answer is a receiver without the
    // component the tree expects.
    const bool misspelt = !Engine::TypeRegistry::IsMessageAnswered(message);
    Engine::Debug::LogWarning(
        where + ": the message \"" + methodName + "\" to \"" + object.GetName() + "\" is dropped, as " +
        (misspelt ? "no class" : "no component of that object") + " answers it (said once per receiver)" +
        (misspelt ? Engine::DidYouMean(methodName, Engine::TypeRegistry::AnsweredMessages())
                  : std::string()));
}

}  // namespace Valmora::Ostrel::Nodes
