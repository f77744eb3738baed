#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>

#include "behaviour_tree/TaskNode.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// The shape most value tasks share: read a few input keys, compute once, write one key through
/// `SetValue`, succeed. A missing key fails the task and writes nothing.
///
/// `Derived` gives the field names as `kFields` (the written key first, then the inputs in
/// declaration order) and computes the value with `Compute(inputs...)`; when `InPlace` the written
/// key is also the first argument (`Compute(current, inputs...)`), so the key both read and
/// written must name a blackboard key. A derived class can refuse to run by defining
/// `IsReady() const` (an operator task without an operation), and adds its plain fields by
/// overriding `VisitFields` and calling `Super::VisitFields`.
///
/// The tick reads the keys through their pointers only: no look-up, no allocation.
template <class Derived, bool InPlace, class OutKey, class... InKeys>
class KeyComputeTask : public TaskNode {
public:
    using OutValue = typename OutKey::ValueType;

    void VisitFields(Engine::FieldVisitor& visit) override {
        const auto& names = Derived::kFields;
        static_assert(std::tuple_size_v<std::decay_t<decltype(names)>> == sizeof...(InKeys) + 1,
                      "kFields names the written key and every input");
        if constexpr (InPlace) visit.Field(names[0], output, Engine::kFieldNonLocal);
        VisitInputs(visit, names, std::index_sequence_for<InKeys...>{});
        if constexpr (!InPlace) visit.Field(names[0], output, Engine::kFieldNonLocal);
        TaskNode::VisitFields(visit);
    }

    [[nodiscard]] const std::shared_ptr<OutKey>& GetOutput() const { return output; }
    void SetOutput(std::shared_ptr<OutKey> key) { output = std::move(key); }
    /// The input key at `I`, in the order of `kFields` after the written key.
    template <std::size_t I>
    [[nodiscard]] const auto& GetInput() const {
        return std::get<I>(inputs);
    }
    template <std::size_t I, class K>
    void SetInput(K key) {
        std::get<I>(inputs) = std::move(key);
    }

    /// Every task can run unless it says otherwise.
    [[nodiscard]] bool IsReady() const { return true; }

protected:
    State OnUpdate() override { return Run(std::index_sequence_for<InKeys...>{}); }

    std::shared_ptr<OutKey> output;
    std::tuple<std::shared_ptr<InKeys>...> inputs;

private:
    template <class Names, std::size_t... I>
    void VisitInputs(Engine::FieldVisitor& visit, const Names& names, std::index_sequence<I...>) {
        (visit.Field(names[I + 1], std::get<I>(inputs)), ...);
    }

    template <std::size_t... I>
    State Run(std::index_sequence<I...>) {
        if (!output || !(std::get<I>(inputs) && ...)) return State::Failure;
        const Derived& self = static_cast<const Derived&>(*this);
        if (!self.IsReady()) return State::Failure;
        if constexpr (InPlace) {
            output->SetValue(self.Compute(output->GetValue(), std::get<I>(inputs)->GetValue()...));
        } else {
            output->SetValue(self.Compute(std::get<I>(inputs)->GetValue()...));
        }
        return State::Success;
    }
};

/// A task that writes a value computed from its inputs into `kFields[0]`.
template <class Derived, class OutKey, class... InKeys>
using KeyFunctionTask = KeyComputeTask<Derived, false, OutKey, InKeys...>;

/// A task that replaces the value of `kFields[0]` by one computed from it and the inputs.
template <class Derived, class Key, class... InKeys>
using KeyInPlaceTask = KeyComputeTask<Derived, true, Key, InKeys...>;

}  // namespace Valmora::Ostrel::Nodes
