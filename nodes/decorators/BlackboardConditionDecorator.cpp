/*
 * Answers a condition by putting a key to a configured query, and watches that key so that a
 * change can lead the base to evaluate again. Each evaluation asks the query afresh and keeps no
 * result here.
 */
#include "nodes/decorators/BlackboardConditionDecorator.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

BlackboardConditionDecorator::~BlackboardConditionDecorator() = default;

void BlackboardConditionDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key, Engine::kFieldNonLocal);
    visit.Field("keyQuery", keyQuery, Engine::kFieldInline);
    Super::VisitFields(visit);
}

void BlackboardConditionDecorator::VisitKeyUses(const std::function<void(const KeyUse&)>& visit) const {
    visit(MakeKeyUse("key", key.get(), "keyQuery", keyQuery.get()));
}

void BlackboardConditionDecorator::OnInitialize() {
    // The base connects its re-evaluation to the forwarder first, so the key's first change
    // already reaches it.
    Super::OnInitialize();
    valueChange.Watch(key);
}

bool BlackboardConditionDecorator::CalculateResult() {
    // An incomplete condition counts as not met, and the lambda below can use both pointers
    // without checks.
    if (!keyQuery || !key) return false;
    return UseKeyNamingMismatch(
        *this, [this] { return GetName(); }, "key", key.get(),
        [this] { return keyQuery->Result(key.get()); });
}

std::string BlackboardConditionDecorator::GetDescription() const {
    std::string text = Super::GetDescription();
    // Only the query is checked: `key` may be null here and is passed on as it is.
    const std::string query = keyQuery ? keyQuery->GetDescription(key.get()) : std::string();
    if (query.empty()) return text;
    // The line break goes only between two texts: base text "A" and query "B" give "A", then
    // "Blackboard: B" on the next line; without base text the second line stands alone.
    if (!text.empty()) text += '\n';
    return text + "Blackboard: " + query;
}

}  // namespace Valmora::Ostrel::Nodes
