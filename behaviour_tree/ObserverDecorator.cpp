#include "behaviour_tree/ObserverDecorator.h"

#include "behaviour_tree/NodeContentAttribute.h"
#include "behaviour_tree/WrapNode.h"
#include "engine/core/Field.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel {

ObserverDecorator::~ObserverDecorator() = default;

void ObserverDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("notifyObserver", notifyObserver);
    visit.Field("observerAbort", observerAbort);
    Super::VisitFields(visit);
}

void ObserverDecorator::OnInitialize() {
    AuxiliaryNode::OnInitialize();
    // The concrete observer owns the subscription's source (its own change hook, forwarded from
    // a key), so the callback cannot outlive this node through it.
    SubscribeValueChange([this] { OnObservedValueChanged(); });
}

State ObserverDecorator::OnUpdate() {
    const bool result = CalculateResult();
    if (!running) lastResult = result;
    // With the self bit the condition is re-checked on every tick while running, which is how
    // a self abort (a jump back to the container) turns into a failure on the next tick.
    if (!result && (AbortsSelf(observerAbort) || !running)) {
        // Whatever the jump did not cover is left now: the decorators after this one (they
        // number below the container), or the whole branch when no jump happened (a task that
        // ignores self aborts). Otherwise they would stay started and never be entered again.
        if (running && containerNode) containerNode->RestoreBelow(*this, State::Failure);
        return State::Failure;
    }
    running = true;
    return UpdateChild();
}

void ObserverDecorator::OnExit() {
    running = false;
}

void ObserverDecorator::OnObservedValueChanged() {
    const bool result = CalculateResult();
    const bool report = notifyObserver == NotifyObserver::OnValueChange || result != lastResult;
    // Stored before the report: the jump a report makes may exit nodes that change the value
    // again, and that nested report must compare with this result, not an older one.
    lastResult = result;
    if (report && notifyObserverEvent) notifyObserverEvent->Raise(result);
}

std::vector<ObserverAbort> ObserverDecorator::GetHiddenObserverAborts() const {
    if (const Node* parent = GetParent(); parent && parent->GetType().Name() == "SequencerNode") {
        return {ObserverAbort::LowPriority, ObserverAbort::Both};
    }
    return {};
}

std::string ObserverDecorator::GetDescription() const {
    std::string text;
    if (const NodeContentAttribute* content = GetNodeContent(GetType())) {
        if (!IsBlank(content->name)) {
            text = content->name;
        } else if (!IsBlank(content->path)) {
            const auto slash = content->path.find_last_of('/');
            text = slash == std::string::npos ? content->path : content->path.substr(slash + 1);
        } else {
            text = "Undefined";
        }
    }
    switch (observerAbort) {
        case ObserverAbort::Self:
            text += "\n( aborts self )";
            break;
        case ObserverAbort::LowPriority:
            text += "\n( aborts lower priority )";
            break;
        case ObserverAbort::Both:
            text += "\n( aborts both )";
            break;
        case ObserverAbort::None:
            break;
    }
    return text;
}

}  // namespace Valmora::Ostrel
