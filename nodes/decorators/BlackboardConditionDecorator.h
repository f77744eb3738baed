#pragma once

#include <functional>
#include <memory>
#include <string>

#include "behaviour_tree/ObserverDecorator.h"
#include "blackboard/Key.h"
#include "blackboard/KeyQuery.h"
#include "blackboard/KeyUse.h"
#include "engine/core/Event.h"
#include "nodes/decorators/ValueChangeForwarder.h"

namespace Valmora::Ostrel::Nodes {

/// Gates its branch with `keyQuery` applied to the blackboard key `key` ("PlayerPos is IsSet"),
/// and re-evaluates the query whenever the key's value really changes, so an observer abort can
/// react in the middle of a tick. Without a key or a query the condition is false.
///
/// A query made for another key class throws `KeyTypeMismatchError` when evaluated.
class BlackboardConditionDecorator final : public ObserverDecorator, public IKeyUser {
    ENGINE_OBJECT(BlackboardConditionDecorator, ObserverDecorator)

public:
    BlackboardConditionDecorator() { DeclareEmptyFlowUpdate(); }
    ~BlackboardConditionDecorator() override;

    [[nodiscard]] bool CalculateResult() override;
    /// The observer's description, then a line "Blackboard: " with the query's description of
    /// the key (when it has one).
    [[nodiscard]] std::string GetDescription() const override;

    Engine::EventToken SubscribeValueChange(std::function<void()> callback) override {
        return valueChange.Subscribe(std::move(callback));
    }
    void UnsubscribeValueChange(Engine::EventToken token) override { valueChange.Unsubscribe(token); }

    /// The observer's subscription, then the key's change notification forwarded to it; the
    /// key stays subscribed for the node's lifetime.
    void OnInitialize() override;

    [[nodiscard]] const std::shared_ptr<Key>& GetKey() const { return key; }
    void SetKey(std::shared_ptr<Key> value) { key = std::move(value); }
    [[nodiscard]] const std::shared_ptr<KeyQuery>& GetKeyQuery() const { return keyQuery; }
    void SetKeyQuery(std::shared_ptr<KeyQuery> query) { keyQuery = std::move(query); }

    void VisitFields(Engine::FieldVisitor& visit) override;
    void VisitKeyUses(const std::function<void(const KeyUse&)>& visit) const override;

private:
    std::shared_ptr<Key> key;            // a blackboard key, never a local constant
    std::shared_ptr<KeyQuery> keyQuery;  // owned: copied with the node
    ValueChangeForwarder valueChange;    // run-time only
};

}  // namespace Valmora::Ostrel::Nodes
