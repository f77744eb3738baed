#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class Object;
struct Value;

/// Interned name of a by-name message; compare ids instead of strings on hot paths.
class MessageId {
public:
    MessageId() = default;
    /// The id of `name`, interned on first use (allocates once per distinct name).
    static MessageId Of(std::string_view name);
    [[nodiscard]] std::uint32_t Raw() const { return id; }
    [[nodiscard]] const std::string& Name() const;
    [[nodiscard]] bool IsValid() const { return id != 0; }
    friend bool operator==(MessageId a, MessageId b) { return a.id == b.id; }

private:
    explicit MessageId(std::uint32_t raw) : id(raw) {}
    std::uint32_t id = 0;
};

/// Calls a registered message on a component. `argument` is null for a call without a value.
using MessageHandler = std::function<void(Object& target, const Value* argument)>;

/// Run-time description of a class: its name, its base, how to create it, descriptors attached
/// to it (for example a node's content descriptor) and the messages it answers by name.
class TypeInfo {
public:
    using Factory = Object* (*)();

    TypeInfo(std::string typeName, const TypeInfo* baseType, Factory create, bool abstract);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    template <class T, class Base>
    static TypeInfo Make(const char* name) {
        Factory factory = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            factory = []() -> Object* { return new T(); };
        }
        const TypeInfo* base = nullptr;
        if constexpr (!std::is_void_v<Base>) base = &Base::StaticType();
        return TypeInfo(name, base, factory, std::is_abstract_v<T>);
    }
    TypeInfo(TypeInfo&&) = default;
    /// The one `TypeInfo` of `T`, made on first use. Out of line, so that `StaticType` and
    /// `GetType`, which type checks call on hot paths, stay a test of the initialisation guard
    /// and do not carry the construction's register saves and stack frame.
    template <class T, class Base>
    [[gnu::noinline]] static const TypeInfo& MakeStatic(const char* name) {
        static const TypeInfo info = Make<T, Base>(name);
        return info;
    }

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const TypeInfo* Base() const { return base; }
    [[nodiscard]] bool IsAbstract() const { return isAbstract; }
    [[nodiscard]] bool CanCreate() const { return factory != nullptr; }
    /// True when this is `other` or derives from it.
    [[nodiscard]] bool IsSubclassOf(const TypeInfo& other) const;
    /// A new instance with every field at its construction default; null for abstract types.
    /// The caller owns the object.
    [[nodiscard]] Object* CreateRaw() const { return factory ? factory() : nullptr; }
    template <class T = Object>
    [[nodiscard]] std::shared_ptr<T> Create() const;

    /// Attaches a descriptor of type `A` (replacing one of the same type). Done at registration.
    template <class A>
    void SetAttribute(A attribute) const {
        for (auto& [type, value] : attributes) {
            if (type == std::type_index(typeid(A))) {
                value = std::move(attribute);
                return;
            }
        }
        attributes.emplace_back(std::type_index(typeid(A)), std::any(std::move(attribute)));
    }

    /// The descriptor of type `A` attached to this exact type, or null.
    template <class A>
    [[nodiscard]] const A* GetAttribute() const {
        for (const auto& [type, value] : attributes) {
            if (type == std::type_index(typeid(A))) return std::any_cast<A>(&value);
        }
        return nullptr;
    }

    /// Registers a message answered by instances of this type and its subclasses.
    void AddMessage(std::string_view messageName, MessageHandler handler) const;
    /// The handler for `id` on this type or the nearest base that has one; null when none.
    [[nodiscard]] const MessageHandler* FindMessage(MessageId id) const;
    /// The names of the messages this type itself registered, in registration order (tools
    /// offer them where a name is to be typed).
    [[nodiscard]] std::vector<std::string> MessageNames() const;

private:
    std::string name;
    const TypeInfo* base;
    Factory factory;
    bool isAbstract;
    mutable std::vector<std::pair<std::type_index, std::any>> attributes;
    mutable std::vector<std::pair<MessageId, MessageHandler>> messages;
};

/// Class name → type. Each library registers its concrete and abstract types once at start-up
/// (see the `Register...Types` functions), so files can name classes.
class TypeRegistry final {
public:
    /// Adds `type`; registering the same type twice is harmless, two types of one name are not.
    static void Register(const TypeInfo& type);
    template <class T>
    static const TypeInfo& Register() {
        const TypeInfo& type = T::StaticType();
        Register(type);
        return type;
    }
    [[nodiscard]] static const TypeInfo* Find(std::string_view name);
    /// Every registered type that is `base` or derives from it, in registration order.
    [[nodiscard]] static std::vector<const TypeInfo*> DerivedFrom(const TypeInfo& base);
    [[nodiscard]] static const std::vector<const TypeInfo*>& All();

    /// True when some class answers the by-name message `id` (`TypeInfo::AddMessage`), so that
    /// sending it can reach a component at all.
    [[nodiscard]] static bool IsMessageAnswered(MessageId id);
    /// The names of every message some class answers, in the order they were first registered:
    /// what a misspelt message name is compared with.
    [[nodiscard]] static std::vector<std::string> AnsweredMessages();

    /// "; did you mean ...?" naming the registered classes nearest to `name` that can be created
    /// and are `base` or derive from it (any class when `base` is null), or empty (`NearestNames`).
    [[nodiscard]] static std::string DidYouMean(std::string_view name, const TypeInfo* base = nullptr);
};

/// True when `T` declares its own type with `ENGINE_OBJECT` rather than inheriting its base's:
/// then `T::StaticType()` is `T`'s, and a type check can stand in for a language cast.
template <class T>
concept HasOwnEngineType = requires {
    requires std::is_same_v<typename T::ThisClass, T>;
};

/// Declares the run-time type of a class, named `nameText` in files and lookups. Put it first in
/// the class body. `ENGINE_OBJECT` names the type after the class; a class template that stands
/// for many named classes (see `Valmora::Ostrel::Nodes::NodeClass`) passes its name argument.
#define ENGINE_OBJECT_NAMED(Class, BaseClass, nameText)                                                     \
public:                                                                                                     \
    using Super = BaseClass;                                                                                \
    using ThisClass = Class;                                                                                \
    static const ::Engine::TypeInfo& StaticType() {                                                         \
        static const ::Engine::TypeInfo& info = ::Engine::TypeInfo::MakeStatic<Class, BaseClass>(nameText); \
        return info;                                                                                        \
    }                                                                                                       \
    const ::Engine::TypeInfo& GetType() const override {                                                    \
        return StaticType();                                                                                \
    }                                                                                                       \
                                                                                                            \
private:

/// Declares the run-time type of a class, named after it. Put it first in the class body.
#define ENGINE_OBJECT(Class, BaseClass) ENGINE_OBJECT_NAMED(Class, BaseClass, #Class)

}  // namespace Engine
