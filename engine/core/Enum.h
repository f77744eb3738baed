#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

/// Names and values of an enumeration, for files and descriptions.
struct EnumInfo {
    std::string_view typeName;
    std::vector<std::pair<std::string_view, std::int64_t>> members;
    bool isFlags = false;

    [[nodiscard]] const std::string_view* NameOf(std::int64_t value) const {
        for (const auto& [memberName, memberValue] : members) {
            if (memberValue == value) return &memberName;
        }
        return nullptr;
    }
    [[nodiscard]] bool ValueOf(std::string_view memberName, std::int64_t& value) const {
        for (const auto& [n, v] : members) {
            if (n == memberName) {
                value = v;
                return true;
            }
        }
        return false;
    }
};

/// Specialise `EnumTraits<E>` with `static const EnumInfo& Info()` to make `E` usable as a
/// persisted field (see `ENGINE_ENUM`).
template <class E>
struct EnumTraits;

template <class E, class = void>
struct HasEnumTraits : std::false_type {};
template <class E>
struct HasEnumTraits<E, std::void_t<decltype(EnumTraits<E>::Info())>> : std::true_type {};

/// Text name of an enum member, or an empty view when the value has no name.
template <class E>
[[nodiscard]] std::string_view EnumName(E value) {
    const auto* n = EnumTraits<E>::Info().NameOf(static_cast<std::int64_t>(value));
    return n ? *n : std::string_view{};
}

}  // namespace Engine

/// Describes an enumeration for the engine: `ENGINE_ENUM(Ns::Mode, {"Update", Ns::Mode::Update}, ...)`.
/// Use it at global scope.
#define ENGINE_ENUM(EnumType, ...)                                                                        \
    template <>                                                                                           \
    struct Engine::EnumTraits<EnumType> {                                                                 \
        static const ::Engine::EnumInfo& Info() {                                                         \
            static const ::Engine::EnumInfo info{#EnumType,                                               \
                                                 ::Engine::Detail::EnumMembers<EnumType>({__VA_ARGS__})}; \
            return info;                                                                                  \
        }                                                                                                 \
    };

namespace Engine::Detail {
template <class E>
std::vector<std::pair<std::string_view, std::int64_t>> EnumMembers(
    std::initializer_list<std::pair<std::string_view, E>> list) {
    std::vector<std::pair<std::string_view, std::int64_t>> out;
    for (const auto& [n, v] : list) out.emplace_back(n, static_cast<std::int64_t>(v));
    return out;
}
}  // namespace Engine::Detail
