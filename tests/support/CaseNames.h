#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace CaseNames {

/// A test name made of `index` and `description`, with every character a test name may not hold
/// turned into '_'. The index keeps names unique; the description makes them readable and stable
/// across builds, so `ctest -R` and `--gtest_filter` can pick a case.
inline std::string CaseName(std::size_t index, std::string_view description) {
    std::string name = std::to_string(index);
    name += '_';
    for (const char c : description) {
        const bool keep = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (keep) {
            name += c;
        } else if (name.back() != '_') {
            name += '_';
        }
    }
    while (name.back() == '_') name.pop_back();
    return name;
}

/// The name generator for `INSTANTIATE_TEST_SUITE_P` that names each case by
/// `describe(param)`.
template <class Describe>
auto NamedBy(Describe describe) {
    return [describe](const auto& info) { return CaseName(info.index, describe(info.param)); };
}

}  // namespace CaseNames
