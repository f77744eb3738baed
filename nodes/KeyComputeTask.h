#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"
#include "nodes/NodeClass.h"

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

/// The key class that holds values of type `T` (`FloatKey` for float, `Vector3Key` for
/// `Engine::Vector3`, ...): how a function task finds its keys from the function's signature.
template <class T>
struct KeyClassOf;
template <>
struct KeyClassOf<bool> {
    using Type = BoolKey;
};
template <>
struct KeyClassOf<std::int32_t> {
    using Type = IntKey;
};
template <>
struct KeyClassOf<float> {
    using Type = FloatKey;
};
template <>
struct KeyClassOf<std::string> {
    using Type = StringKey;
};
template <>
struct KeyClassOf<Engine::Vector2> {
    using Type = Vector2Key;
};
template <>
struct KeyClassOf<Engine::Vector3> {
    using Type = Vector3Key;
};
template <>
struct KeyClassOf<Engine::Quaternion> {
    using Type = QuaternionKey;
};
template <>
struct KeyClassOf<Engine::Handle<Engine::Transform>> {
    using Type = TransformKey;
};
template <class T>
using KeyClass = typename KeyClassOf<std::remove_cvref_t<T>>::Type;

namespace Detail {

template <class Function>
struct FunctionSignature;
template <class R, class... A>
struct FunctionSignature<R (*)(A...)> {
    using Result = R;
    using Arguments = std::tuple<A...>;
};

template <auto Function, bool InPlace, class Result, class Arguments, TextArg... Names>
class KeyFunctionTaskOf;

template <auto Function, class R, class... A, TextArg... Names>
class KeyFunctionTaskOf<Function, false, R, std::tuple<A...>, Names...>
    : public KeyComputeTask<KeyFunctionTaskOf<Function, false, R, std::tuple<A...>, Names...>, false,
                            KeyClass<R>, KeyClass<A>...> {
public:
    static constexpr std::array<std::string_view, sizeof...(Names)> kFields{Names.View()...};
    [[nodiscard]] static typename KeyClass<R>::ValueType Compute(
        const typename KeyClass<A>::ValueType&... values) {
        return Function(values...);
    }
};

// In place, the written key is also the function's first argument.
template <auto Function, class R, class Current, class... A, TextArg... Names>
class KeyFunctionTaskOf<Function, true, R, std::tuple<Current, A...>, Names...>
    : public KeyComputeTask<KeyFunctionTaskOf<Function, true, R, std::tuple<Current, A...>, Names...>, true,
                            KeyClass<R>, KeyClass<A>...> {
public:
    static_assert(std::is_same_v<KeyClass<R>, KeyClass<Current>>,
                  "an in-place function returns what it takes");
    static constexpr std::array<std::string_view, sizeof...(Names)> kFields{Names.View()...};
    [[nodiscard]] static typename KeyClass<R>::ValueType Compute(
        const typename KeyClass<Current>::ValueType& current,
        const typename KeyClass<A>::ValueType&... values) {
        return Function(current, values...);
    }
};

}  // namespace Detail

/// A task that writes `Function(inputs...)` into the key `Names[0]`, reading the inputs from the
/// keys `Names[1...]`; the key classes follow from the function's signature (a float parameter is
/// a `FloatKey`, a returned `Engine::Vector3` a `Vector3Key`). Inputs may be local constants.
///
///     using V2GetLengthTask = NodeClass<"V2GetLengthTask", KeyFunction<&Length, "storeLength", "vector2">>;
template <auto Function, TextArg... Names>
using KeyFunction =
    Detail::KeyFunctionTaskOf<Function, false, typename Detail::FunctionSignature<decltype(Function)>::Result,
                              typename Detail::FunctionSignature<decltype(Function)>::Arguments, Names...>;

/// A task that replaces the value of the key `Names[0]` by `Function(value, inputs...)`, the inputs
/// read from the keys `Names[1...]`. The key both read and written must name a blackboard key.
///
///     using QRotInverseTask = NodeClass<"QRotInverseTask", KeyInPlace<&Quaternion::Inverse, "quaternion">>;
template <auto Function, TextArg... Names>
using KeyInPlace =
    Detail::KeyFunctionTaskOf<Function, true, typename Detail::FunctionSignature<decltype(Function)>::Result,
                              typename Detail::FunctionSignature<decltype(Function)>::Arguments, Names...>;

}  // namespace Valmora::Ostrel::Nodes
