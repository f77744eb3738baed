#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/DecoratorNode.h"
#include "blackboard/Key.h"
#include "blackboard/KeyQuery.h"
#include "blackboard/KeyUse.h"

namespace Valmora::Ostrel::Nodes {

/// Keeps running its child while `keyQuery` holds for `key`; once it does not, cuts the child
/// short and finishes with `finishState` (default `Failure`).
///
/// The query is tested before the child on every tick. While it holds, the child's results are
/// ignored and a finished child is entered again on the next tick. Without a key or a query the
/// decorator fails.
class ConditionalLoopDecorator final : public DecoratorNode, public IKeyUser {
    ENGINE_OBJECT(ConditionalLoopDecorator, DecoratorNode)

public:
    ConditionalLoopDecorator() { DeclareEmptyFlowUpdate(); }
    ~ConditionalLoopDecorator() override;

    /// "Conditional Loop: " followed by the query's description of the key; empty when the
    /// query describes nothing.
    [[nodiscard]] std::string GetDescription() const override;

    void SetKey(std::shared_ptr<Key> value) { key = std::move(value); }
    void SetKeyQuery(std::shared_ptr<KeyQuery> query) { keyQuery = std::move(query); }
    void SetFinishState(State value) { finishState = value; }

    void OnFlowUpdate() override {}
    void VisitFields(Engine::FieldVisitor& visit) override;
    void VisitKeyUses(const std::function<void(const KeyUse&)>& visit) const override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<Key> key;            // a blackboard key, never a local constant
    std::shared_ptr<KeyQuery> keyQuery;  // owned: copied with the node
    State finishState = State::Failure;
};

}  // namespace Valmora::Ostrel::Nodes
