#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "behaviour_tree/ObserverDecorator.h"
#include "blackboard/Key.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "nodes/decorators/ValueChangeForwarder.h"

namespace Valmora::Ostrel::Nodes {

/// Gates its branch on whether the blackboard keys `keyA` and `keyB` hold equal values (or, with
/// `IsNotEqualTo`, different ones), re-evaluated whenever either key really changes.
///
/// Keys of different value types never satisfy the condition, whichever the operator. Values
/// compare exactly: numbers by value (a NaN float equals another NaN), texts ordinally with none
/// equal only to none, vectors component by component (a NaN component equals nothing),
/// rotations component by component with NaN equal to NaN, transforms when they are the same
/// live scene object (a destroyed object counts as none). This is stricter than the tolerance
/// keys use to decide whether a write is a change.
class CompareBlackboardKeysDecorator final : public ObserverDecorator {
    ENGINE_OBJECT(CompareBlackboardKeysDecorator, ObserverDecorator)

public:
    enum class Operator : std::int32_t { IsEqualTo = 0, IsNotEqualTo = 1 };

    CompareBlackboardKeysDecorator() { DeclareEmptyFlowUpdate(); }
    ~CompareBlackboardKeysDecorator() override;

    [[nodiscard]] bool CalculateResult() override;
    /// With both keys set: the observer's description, then "Compare Blackboard Keys:", the two
    /// key names and whether they must contain EQUAL or NOT EQUAL values. Otherwise the
    /// observer's description alone.
    [[nodiscard]] std::string GetDescription() const override;

    Engine::EventToken SubscribeValueChange(std::function<void()> callback) override {
        return valueChange.Subscribe(std::move(callback));
    }
    void UnsubscribeValueChange(Engine::EventToken token) override { valueChange.Unsubscribe(token); }

    /// The observer's subscription, then, when both keys are set, both keys' change
    /// notifications forwarded to it for the node's lifetime.
    void OnInitialize() override;

    [[nodiscard]] Operator GetOperator() const { return compareOperator; }
    void SetOperator(Operator value) { compareOperator = value; }
    [[nodiscard]] const std::shared_ptr<Key>& GetKeyA() const { return keyA; }
    [[nodiscard]] const std::shared_ptr<Key>& GetKeyB() const { return keyB; }
    void SetKeyA(std::shared_ptr<Key> key) { keyA = std::move(key); }
    void SetKeyB(std::shared_ptr<Key> key) { keyB = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Operator compareOperator = Operator::IsEqualTo;
    std::shared_ptr<Key> keyA;         // a blackboard key, never a local constant
    std::shared_ptr<Key> keyB;         // a blackboard key, never a local constant
    ValueChangeForwarder valueChange;  // run-time only
};

/// Whether two keys hold equal values by the exact rule of `CompareBlackboardKeysDecorator`;
/// false for keys of different value types.
[[nodiscard]] bool KeyValuesEqual(const Key& a, const Key& b);

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::CompareBlackboardKeysDecorator::Operator,
            {"IsEqualTo", Valmora::Ostrel::Nodes::CompareBlackboardKeysDecorator::Operator::IsEqualTo},
            {"IsNotEqualTo", Valmora::Ostrel::Nodes::CompareBlackboardKeysDecorator::Operator::IsNotEqualTo})
