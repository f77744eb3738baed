#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Field.h"
#include "nodes/NodeClass.h"

namespace Valmora::Ostrel::Nodes {

/// A key field named `Name`, of class `K`, that a call cannot do without: the task fails while it
/// is not set, and the call receives the key's current value.
template <TextArg Name, class K, std::uint32_t Flags = Engine::kFieldNone>
struct KeyArg {
    using Storage = std::shared_ptr<K>;

    static void Visit(Engine::FieldVisitor& visit, Storage& field) { visit.Field(Name.View(), field, Flags); }
    [[nodiscard]] static bool IsSet(const Storage& field) { return field != nullptr; }
    [[nodiscard]] static decltype(auto) Get(const Storage& field) { return field->GetValue(); }
};

/// A key field named `Name`, of class `K`, that a call can do without: the call receives the key's
/// current value, or the value type's default (zero, false) without a key.
template <TextArg Name, class K, std::uint32_t Flags = Engine::kFieldNone>
struct OptionalKeyArg {
    using Storage = std::shared_ptr<K>;
    using Value = std::remove_cvref_t<decltype(std::declval<const K&>().GetValue())>;

    static void Visit(Engine::FieldVisitor& visit, Storage& field) { visit.Field(Name.View(), field, Flags); }
    [[nodiscard]] static bool IsSet(const Storage& /*field*/) { return true; }
    [[nodiscard]] static Value Get(const Storage& field) { return field ? field->GetValue() : Value{}; }
};

/// A plain persisted field named `Name` of type `T`, starting at `T{}` (zero, false, none, an
/// enumeration's member 0), passed to the call as it is.
template <TextArg Name, class T>
struct ValueArg {
    using Storage = T;

    static void Visit(Engine::FieldVisitor& visit, Storage& field) { visit.Field(Name.View(), field); }
    [[nodiscard]] static bool IsSet(const Storage& /*field*/) { return true; }
    [[nodiscard]] static const T& Get(const Storage& field) { return field; }
};

/// The class whose member function `Method` is (`MethodClass<&Engine::AudioSource::Pause>` is
/// `Engine::AudioSource`): what a call task must find to call it on.
template <class Method>
struct MethodClassOf;
template <class C, class R, class... A>
struct MethodClassOf<R (C::*)(A...)> {
    using Type = C;
};
template <auto Method>
using MethodClass = typename MethodClassOf<decltype(Method)>::Type;

/// The fields of a task that calls one engine operation with their values, in the order given
/// (which is also the order files and tools list them in). The tick reads them through their
/// pointers only: no look-up, no allocation.
template <class... Args>
class CallArguments {
public:
    void Visit(Engine::FieldVisitor& visit) { VisitAll(visit, std::index_sequence_for<Args...>{}); }
    /// True when every key the call needs is set.
    [[nodiscard]] bool AllSet() const { return AllSetAt(std::index_sequence_for<Args...>{}); }
    /// Calls `operation(leading..., values...)` with the current values of the fields.
    template <class Operation, class... Leading>
    void Call(Operation&& operation, Leading&&... leading) const {
        CallAt(std::index_sequence_for<Args...>{}, std::forward<Operation>(operation),
               std::forward<Leading>(leading)...);
    }

private:
    template <std::size_t... I>
    void VisitAll(Engine::FieldVisitor& visit, std::index_sequence<I...>) {
        (Args::Visit(visit, std::get<I>(fields)), ...);
    }
    template <std::size_t... I>
    [[nodiscard]] bool AllSetAt(std::index_sequence<I...>) const {
        return (Args::IsSet(std::get<I>(fields)) && ...);
    }
    template <std::size_t... I, class Operation, class... Leading>
    void CallAt(std::index_sequence<I...>, Operation&& operation, Leading&&... leading) const {
        std::invoke(std::forward<Operation>(operation), std::forward<Leading>(leading)...,
                    Args::Get(std::get<I>(fields))...);
    }

    std::tuple<typename Args::Storage...> fields{};
};

}  // namespace Valmora::Ostrel::Nodes
