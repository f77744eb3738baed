#include "nodes/decorators/BlackboardConditionDecorator.h"

#include "behaviour_tree/TickPrefetch.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

BlackboardConditionDecorator::~BlackboardConditionDecorator() = default;

void BlackboardConditionDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key, Engine::kFieldNonLocal);
    visit.Field("keyQuery", keyQuery, Engine::kFieldInline);
    Super::VisitFields(visit);
}

void BlackboardConditionDecorator::OnInitialize() {
    // The base connects its re-evaluation to `onValueChange` first, so the key's first change
    // already reaches it.
    Super::OnInitialize();
    keySubscription.Subscribe(key, [this] { onValueChange.Raise(); });
}

bool BlackboardConditionDecorator::CalculateResult() {
    if (!keyQuery || !key) return false;
    TickPrefetch::Record(key.get());
    TickPrefetch::Record(keyQuery.get());
    return keyQuery->Result(key.get());
}

std::string BlackboardConditionDecorator::GetDescription() const {
    std::string text = Super::GetDescription();
    const std::string query = keyQuery ? keyQuery->GetDescription(key.get()) : std::string();
    if (query.empty()) return text;
    if (!text.empty()) text += '\n';
    return text + "Blackboard: " + query;
}

}  // namespace Valmora::Ostrel::Nodes
