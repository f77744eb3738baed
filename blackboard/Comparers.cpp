#include "blackboard/Comparers.h"

#include <fmt/format.h>

namespace Valmora::Ostrel {

namespace {

template <class E>
std::string NameOrNumber(E value) {
    const std::string_view memberName = Engine::EnumName(value);
    if (!memberName.empty()) return std::string(memberName);
    return fmt::format("{}", static_cast<std::int64_t>(value));
}

}  // namespace

std::string ComparerName(NumberComparer comparer) {
    return NameOrNumber(comparer);
}
std::string ComparerName(ObjectComparer comparer) {
    return NameOrNumber(comparer);
}
std::string ComparerName(StringComparer comparer) {
    return NameOrNumber(comparer);
}

}  // namespace Valmora::Ostrel
