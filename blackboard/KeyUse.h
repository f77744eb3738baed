#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "blackboard/Key.h"
#include "blackboard/KeyOperations.h"
#include "blackboard/KeyTypeMismatchError.h"
#include "engine/core/Object.h"

namespace Valmora::Ostrel {

/// A key field and the configured part (a query, receiver or operation) that reads or writes
/// the key in it. The part takes keys of the class `keyClass` and the classes derived from it,
/// or, when `valueType` is set instead, any key holding a value of that C++ type.
struct KeyUse {
    std::string_view keyField;
    const Key* key = nullptr;
    std::string_view userField;
    const Engine::Object* user = nullptr;
    const Engine::TypeInfo* keyClass = nullptr;
    const std::type_info* valueType = nullptr;
};

/// Implemented by nodes whose keys must fit the parts that use them, so a tree wired wrongly is
/// refused when it loads rather than failing on every tick.
class IKeyUser {
public:
    virtual ~IKeyUser() = default;
    /// Reports each key field paired with the part that uses it; fields left empty may be
    /// reported too (they are skipped).
    virtual void VisitKeyUses(const std::function<void(const KeyUse&)>& visit) const = 0;
};

/// Empty when the key of `use` fits its part (or either is missing); otherwise what is wrong:
/// the key, its class, the part, `owner`'s class and the key classes that would fit.
[[nodiscard]] std::string DescribeKeyMisfit(const KeyUse& use, const Engine::Object& owner);

/// The use of `key` by `part` (a query or receiver), which says what key class it takes.
template <class Part>
[[nodiscard]] KeyUse MakeKeyUse(std::string_view keyField, const Key* key, std::string_view partField,
                                const Part* part) {
    return KeyUse{keyField, key, partField, part, part ? &part->GetKeyClass() : nullptr, nullptr};
}

/// The use of `key` as an operand of `operation`: the key must hold the operands' type.
[[nodiscard]] inline KeyUse MakeOperandKeyUse(std::string_view keyField, const Key* key,
                                              std::string_view operationField, const Operation* operation) {
    return KeyUse{keyField,  key,     operationField,
                  operation, nullptr, operation ? &operation->GetValueType() : nullptr};
}
/// The use of `key` as the receiver of `operation`'s result: the key must hold the result's type.
[[nodiscard]] inline KeyUse MakeResultKeyUse(std::string_view keyField, const Key* key,
                                             std::string_view operationField, const Operation* operation) {
    return KeyUse{keyField,  key,     operationField,
                  operation, nullptr, operation ? &operation->GetResultType() : nullptr};
}

/// Throws a `KeyTypeMismatchError` that prefixes `error`'s message with what it is about: the
/// node or component `owner` (by class and `ownerName`), its key field and the key.
[[noreturn]] void ThrowKeyMismatchWithContext(const Engine::Object& owner, std::string_view ownerName,
                                              std::string_view keyField, const Key* key,
                                              const std::exception& error);

/// Returns `use()`, a query or receiver applied to the key in `owner`'s field `keyField`; a key
/// of a class the part does not take is rethrown naming the owner and the key, because the bare
/// error cannot tell which of a tree's nodes is wired wrongly. `ownerName()` is only asked then,
/// so the usual path neither allocates nor looks anything up.
template <class Use, class OwnerName>
decltype(auto) UseKeyNamingMismatch(const Engine::Object& owner, OwnerName&& ownerName,
                                    std::string_view keyField, const Key* key, Use&& use) {
    try {
        return use();
    } catch (const KeyTypeMismatchError& error) {
        ThrowKeyMismatchWithContext(owner, ownerName(), keyField, key, error);
    }
}

}  // namespace Valmora::Ostrel
