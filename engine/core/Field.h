#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SharedString.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

/// What a persisted field holds.
enum class FieldKind : std::uint8_t {
    Bool,
    Int16,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Enum,       ///< an enumeration with an `EnumInfo`
    ObjectRef,  ///< `std::shared_ptr<T>` to an asset object (copied as a reference)
    SceneRef,   ///< `Handle<T>` to a scene object or component
    Struct,     ///< a plain record with a `VisitFields(FieldVisitor&)` member, copied by value
    List,       ///< `std::vector<E>` or `InlineVector<E, N>` of any of the above
};
/// How many kinds there are (a new kind goes before `List` or moves this count along).
inline constexpr std::size_t kFieldKindCount = static_cast<std::size_t>(FieldKind::List) + 1;

/// Designer-facing markers on a field. They change how tools show or offer values; `Inline`
/// also changes copying (the referenced object is copied with its owner, not shared).
enum FieldFlags : std::uint32_t {
    kFieldNone = 0,
    kFieldHidden = 1u << 0,       ///< persisted but not shown in editing tools
    kFieldInline = 1u << 1,       ///< an owned sub-object: copied deeply, written nested
    kFieldNonLocal = 1u << 2,     ///< a key field that must name a blackboard key
    kFieldHideSelfKey = 1u << 3,  ///< a key field that is not offered self keys
    /// An object reference a file must set: loading refuses a definition that leaves it out or
    /// sets it to none (an operation without which a node can do nothing).
    kFieldRequired = 1u << 4,
    kFieldLayerMask = 1u << 5,  ///< an int layer mask: files may also list the layers by name
    /// A text naming a by-name message (`GameObject::SendMessage`): a check of the files can then
    /// tell a name that no class answers (a misspelling) from one that some component does.
    kFieldMessageName = 1u << 6,
};

struct FieldRef;

namespace Detail {
/// True when a field of `kind` may be read as a `T` (kinds that are not plain values say yes:
/// they are reached through their operations, not `As`).
template <class T>
constexpr bool FieldKindHolds(FieldKind kind) {
    if constexpr (std::is_same_v<T, bool>)
        return kind == FieldKind::Bool;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return kind == FieldKind::Int16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return kind == FieldKind::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return kind == FieldKind::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return kind == FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return kind == FieldKind::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return kind == FieldKind::String;
    else if constexpr (std::is_same_v<T, Vector2>)
        return kind == FieldKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>)
        return kind == FieldKind::Vector3;
    else if constexpr (std::is_same_v<T, Quaternion>)
        return kind == FieldKind::Quaternion;
    else if constexpr (std::is_same_v<T, Color>)
        return kind == FieldKind::Color;
    else
        return true;
}
}  // namespace Detail

/// Type-erased operations on a list (`std::vector<E>`, `InlineVector<E, N>`).
struct ListOps {
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t count);
    FieldRef (*element)(void* list, std::size_t index);
    FieldRef (*prototype)();  ///< describes the element type (data is null)
};

/// Type-erased operations on a record.
struct StructOps {
    void (*visit)(void* record, FieldVisitor& visitor);
    std::string_view typeName;
    /// Called after a reader filled the record's fields, so it can restore its own invariants
    /// (for example sort what a file listed in any order); null when the record has none.
    void (*fieldsRead)(void* record) = nullptr;
};

/// Type-erased access to an object reference of declared class `type`.
struct ObjectRefOps {
    std::shared_ptr<Object> (*get)(const void* field);
    /// Stores `value` when it is none or an instance of the declared class; returns false otherwise.
    bool (*set)(void* field, const std::shared_ptr<Object>& value);
};

/// Access to a text field kept in another type than `std::string` (`SharedString`).
struct StringOps {
    const std::string& (*get)(const void* field);
    void (*set)(void* field, std::string_view value);
    /// Copies between two fields of this type (sharing the text where the type allows it).
    void (*copy)(const void* source, void* target);
};

/// Type-erased access to a scene handle of declared class `type`.
struct SceneRefOps {
    Handle<SceneObject> (*get)(const void* field);
    bool (*set)(void* field, SceneObject* value);
    bool (*isEmpty)(const void* field);
};

/// One persisted field: where it lives and what it holds.
struct FieldRef {
    FieldKind kind = FieldKind::Int32;
    void* data = nullptr;
    const EnumInfo* enumInfo = nullptr;  // Enum
    std::uint8_t enumSize = 0;           // Enum: size of the underlying integer in bytes
    const TypeInfo* type = nullptr;      // ObjectRef, SceneRef: declared class
    const ObjectRefOps* objectOps = nullptr;
    const SceneRefOps* sceneOps = nullptr;
    const ListOps* listOps = nullptr;
    const StructOps* structOps = nullptr;
    const StringOps* stringOps = nullptr;  // String: null for `std::string`

    /// The value as a `T`, which must be the type this field's kind stands for.
    template <class T>
    [[nodiscard]] T& As() const {
        ENGINE_ASSERT(Detail::FieldKindHolds<T>(kind), "a field read as another kind than it holds");
        ENGINE_ASSERT((!std::is_same_v<T, std::string> || stringOps == nullptr),
                      "a shared-string field read as a std::string; use GetString");
        return *static_cast<T*>(data);
    }
    /// String: the text, whichever string type holds it.
    [[nodiscard]] const std::string& GetString() const {
        return stringOps ? stringOps->get(data) : As<std::string>();
    }
    /// String: replaces the text.
    void SetString(std::string_view value) const {
        if (stringOps) {
            stringOps->set(data, value);
        } else {
            As<std::string>() = value;
        }
    }
    [[nodiscard]] std::int64_t GetEnum() const;
    void SetEnum(std::int64_t value) const;
};

/// Describes the field type `T` (data left null).
template <class T>
FieldRef DescribeField();

/// Describes `value` as a field.
template <class T>
FieldRef MakeFieldRef(T& value) {
    FieldRef r = DescribeField<T>();
    r.data = const_cast<void*>(static_cast<const void*>(&value));
    return r;
}

/// Walks the persisted fields of an object. `Object::VisitFields` overrides call `Field` once per
/// field; each visitor (loader, saver, copier, key binder) implements `Visit`.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    /// Called for each field, in visiting order.
    virtual void Visit(std::string_view name, const FieldRef& field, std::uint32_t flags) = 0;

    template <class T>
    void Field(std::string_view name, T& value, std::uint32_t flags = kFieldNone) {
        Visit(name, MakeFieldRef(value), flags);
    }
};

// ---- building field references -------------------------------------------------------------

namespace Detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T, std::size_t N>
struct IsVector<InlineVector<T, N>> : std::true_type {
    using Element = T;
};
template <class T, class = void>
struct HasVisitFields : std::false_type {};
template <class T>
struct HasVisitFields<T, std::void_t<decltype(std::declval<T&>().VisitFields(std::declval<FieldVisitor&>()))>>
    : std::true_type {};

template <class T>
const ObjectRefOps& ObjectOpsFor() {
    static const ObjectRefOps ops{
        [](const void* field) -> std::shared_ptr<Object> {
            return std::static_pointer_cast<Object>(*static_cast<const std::shared_ptr<T>*>(field));
        },
        [](void* field, const std::shared_ptr<Object>& value) -> bool {
            auto& target = *static_cast<std::shared_ptr<T>*>(field);
            if (!value) {
                target.reset();
                return true;
            }
            auto cast = std::dynamic_pointer_cast<T>(value);
            if (!cast) return false;
            target = std::move(cast);
            return true;
        }};
    return ops;
}

inline const StringOps& SharedStringOps() {
    static const StringOps ops{
        [](const void* field) -> const std::string& {
            return static_cast<const SharedString*>(field)->str();
        },
        [](void* field, std::string_view value) { *static_cast<SharedString*>(field) = SharedString(value); },
        [](const void* source, void* target) {
            *static_cast<SharedString*>(target) = *static_cast<const SharedString*>(source);
        }};
    return ops;
}

template <class T>
const SceneRefOps& SceneOpsFor() {
    static const SceneRefOps ops{
        [](const void* field) -> Handle<SceneObject> {
            const auto& handle = *static_cast<const Handle<T>*>(field);
            return Handle<SceneObject>(static_cast<SceneObject*>(handle.Get()));
        },
        [](void* field, SceneObject* value) -> bool {
            auto& target = *static_cast<Handle<T>*>(field);
            if (!value) {
                target = nullptr;
                return true;
            }
            auto* cast = dynamic_cast<T*>(value);
            if (!cast) return false;
            target = Handle<T>(cast);
            return true;
        },
        [](const void* field) -> bool { return static_cast<const Handle<T>*>(field)->IsEmpty(); }};
    return ops;
}

template <class V>
const ListOps& ListOpsFor() {
    using E = typename V::value_type;
    static const ListOps ops{
        [](const void* list) -> std::size_t { return static_cast<const V*>(list)->size(); },
        [](void* list, std::size_t count) { static_cast<V*>(list)->resize(count); },
        [](void* list, std::size_t index) -> FieldRef {
            return MakeFieldRef<E>((*static_cast<V*>(list))[index]);
        },
        []() -> FieldRef { return DescribeField<E>(); }};
    return ops;
}

template <class T, class = void>
struct HasOnFieldsRead : std::false_type {};
template <class T>
struct HasOnFieldsRead<T, std::void_t<decltype(std::declval<T&>().OnFieldsRead())>> : std::true_type {};

template <class S>
constexpr void (*FieldsReadHookFor())(void*) {
    if constexpr (HasOnFieldsRead<S>::value) {
        return [](void* record) { static_cast<S*>(record)->OnFieldsRead(); };
    } else {
        return nullptr;
    }
}

template <class S>
const StructOps& StructOpsFor() {
    static const StructOps ops{
        [](void* record, FieldVisitor& visitor) { static_cast<S*>(record)->VisitFields(visitor); },
        typeid(S).name(), FieldsReadHookFor<S>()};
    return ops;
}

}  // namespace Detail

template <class T>
FieldRef DescribeField() {
    FieldRef r;
    if constexpr (std::is_same_v<T, bool>) {
        r.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        r.kind = FieldKind::Int16;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        r.kind = FieldKind::Int32;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        r.kind = FieldKind::Int64;
    } else if constexpr (std::is_same_v<T, float>) {
        r.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        r.kind = FieldKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        r.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<T, SharedString>) {
        r.kind = FieldKind::String;
        r.stringOps = &Detail::SharedStringOps();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        r.kind = FieldKind::Vector2;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        r.kind = FieldKind::Vector3;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        r.kind = FieldKind::Quaternion;
    } else if constexpr (std::is_same_v<T, Color>) {
        r.kind = FieldKind::Color;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(HasEnumTraits<T>::value, "describe the enumeration with ENGINE_ENUM");
        r.kind = FieldKind::Enum;
        r.enumInfo = &EnumTraits<T>::Info();
        r.enumSize = sizeof(T);
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        using E = typename Detail::IsSharedPtr<T>::Element;
        r.kind = FieldKind::ObjectRef;
        r.type = &E::StaticType();
        r.objectOps = &Detail::ObjectOpsFor<E>();
    } else if constexpr (Detail::IsHandle<T>::value) {
        using E = typename Detail::IsHandle<T>::Element;
        r.kind = FieldKind::SceneRef;
        r.type = &E::StaticType();
        r.sceneOps = &Detail::SceneOpsFor<E>();
    } else if constexpr (Detail::IsVector<T>::value) {
        r.kind = FieldKind::List;
        r.listOps = &Detail::ListOpsFor<T>();
    } else if constexpr (Detail::HasVisitFields<T>::value) {
        r.kind = FieldKind::Struct;
        r.structOps = &Detail::StructOpsFor<T>();
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a persisted field");
    }
    return r;
}

/// Collects an object's fields into a list (tools, copying). Allocates: not for hot paths.
struct CollectedField {
    std::string_view name;
    FieldRef field;
    std::uint32_t flags;
};
[[nodiscard]] std::vector<CollectedField> CollectFields(Object& object);
[[nodiscard]] std::vector<CollectedField> CollectFields(const FieldRef& record);

}  // namespace Engine
