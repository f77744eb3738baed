#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"

namespace Valmora::Ostrel {

/// How a number (or a distance) on the left is compared with the configured number on the right.
/// The member names are what descriptions print, spelling included.
enum class NumberComparer : std::int32_t {
    IsEqualTo = 0,
    IsNotEqualTo = 1,
    IsLessThen = 2,
    IsLessThenOrEqualTo = 3,
    IsGreaterThen = 4,
    IsGreaterThenOrEqualTo = 5,
};

/// Whether a reference key holds an object.
enum class ObjectComparer : std::int32_t {
    IsSet = 0,
    IsNotSet = 1,
};

/// How a key's text is compared with the configured text.
enum class StringComparer : std::int32_t {
    IsEqualTo = 0,
    IsNotEqualTo = 1,
    Contains = 2,
    NotContains = 3,
};

/// `lhs ⋄ rhs` for the comparer ⋄. Exact comparisons with no tolerance, so for floats every
/// comparison with NaN is false except `IsNotEqualTo`. A comparer outside the enumeration (a
/// number written into a file by hand) answers false.
template <class T>
[[nodiscard]] constexpr bool CompareNumbers(T lhs, NumberComparer comparer, T rhs) {
    switch (comparer) {
        case NumberComparer::IsEqualTo:
            return lhs == rhs;
        case NumberComparer::IsNotEqualTo:
            return lhs != rhs;
        case NumberComparer::IsLessThen:
            return lhs < rhs;
        case NumberComparer::IsLessThenOrEqualTo:
            return lhs <= rhs;
        case NumberComparer::IsGreaterThen:
            return lhs > rhs;
        case NumberComparer::IsGreaterThenOrEqualTo:
            return lhs >= rhs;
    }
    return false;
}

/// The member name of a comparer as descriptions print it; a value without a name prints as
/// its number.
[[nodiscard]] std::string ComparerName(NumberComparer comparer);
[[nodiscard]] std::string ComparerName(ObjectComparer comparer);
[[nodiscard]] std::string ComparerName(StringComparer comparer);

}  // namespace Valmora::Ostrel

ENGINE_ENUM(Valmora::Ostrel::NumberComparer, {"IsEqualTo", Valmora::Ostrel::NumberComparer::IsEqualTo},
            {"IsNotEqualTo", Valmora::Ostrel::NumberComparer::IsNotEqualTo},
            {"IsLessThen", Valmora::Ostrel::NumberComparer::IsLessThen},
            {"IsLessThenOrEqualTo", Valmora::Ostrel::NumberComparer::IsLessThenOrEqualTo},
            {"IsGreaterThen", Valmora::Ostrel::NumberComparer::IsGreaterThen},
            {"IsGreaterThenOrEqualTo", Valmora::Ostrel::NumberComparer::IsGreaterThenOrEqualTo})

ENGINE_ENUM(Valmora::Ostrel::ObjectComparer, {"IsSet", Valmora::Ostrel::ObjectComparer::IsSet},
            {"IsNotSet", Valmora::Ostrel::ObjectComparer::IsNotSet})

ENGINE_ENUM(Valmora::Ostrel::StringComparer, {"IsEqualTo", Valmora::Ostrel::StringComparer::IsEqualTo},
            {"IsNotEqualTo", Valmora::Ostrel::StringComparer::IsNotEqualTo},
            {"Contains", Valmora::Ostrel::StringComparer::Contains},
            {"NotContains", Valmora::Ostrel::StringComparer::NotContains})
