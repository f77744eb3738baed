#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Field.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := `operation.Result(lhs, rhs)` over three keys of one class, the operation
/// chosen from the blackboard's operations of that value type.
///
/// Without an operation the task cannot compute anything: tree files must choose one (loading
/// refuses a file that leaves it out), and a node built in code without one fails and writes
/// nothing.
template <class Derived, class Key, class Operation>
class OperatorTask : public KeyFunctionTask<Derived, Key, Key, Key> {
public:
    using Value = typename Key::ValueType;

    [[nodiscard]] const std::shared_ptr<Operation>& GetOperation() const { return operation; }
    void SetOperation(std::shared_ptr<Operation> value) { operation = std::move(value); }

    [[nodiscard]] bool IsReady() const { return operation != nullptr; }
    [[nodiscard]] Value Compute(Value lhs, Value rhs) const { return operation->Result(lhs, rhs); }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("operation", operation, Engine::kFieldInline | Engine::kFieldRequired);
        KeyFunctionTask<Derived, Key, Key, Key>::VisitFields(visit);
    }

private:
    std::shared_ptr<Operation> operation;  // owned: copied with the node
};

}  // namespace Valmora::Ostrel::Nodes
