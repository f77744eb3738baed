/*
 * Ticks a child for as long as a query on a blackboard key holds. The query's answer alone picks
 * between updating the child and resetting it.
 */
#include "nodes/decorators/ConditionalLoopDecorator.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

ConditionalLoopDecorator::~ConditionalLoopDecorator() = default;

void ConditionalLoopDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key, Engine::kFieldNonLocal);
    visit.Field("keyQuery", keyQuery, Engine::kFieldInline);
    visit.Field("finishState", finishState);
    Super::VisitFields(visit);
}

void ConditionalLoopDecorator::VisitKeyUses(const std::function<void(const KeyUse&)>& visit) const {
    visit(MakeKeyUse("key", key.get(), "keyQuery", keyQuery.get()));
}

State ConditionalLoopDecorator::OnUpdate() {
    // A missing key or query gives Failure whatever `finishState` says.
    if (!keyQuery || !key) return State::Failure;
    const bool holds = UseKeyNamingMismatch(
        *this, [this] { return GetName(); }, "key", key.get(),
        [this] { return keyQuery->Result(key.get()); });
    if (holds) {
        (void)UpdateChild();
        // Returning the child's own result would let a finished child end the loop.
        return State::Running;
    }
    // The child may still be running from an earlier tick, so it is reset before this node
    // finishes.
    ResetChild(finishState);
    return finishState;
}

std::string ConditionalLoopDecorator::GetDescription() const {
    std::string text = keyQuery ? keyQuery->GetDescription(key.get()) : std::string();
    if (text.empty()) return text;
    return "Conditional Loop: " + text;
}

}  // namespace Valmora::Ostrel::Nodes
