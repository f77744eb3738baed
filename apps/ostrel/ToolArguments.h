#pragma once

// What the tool's commands share: exit codes and the readers of option values.

#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour_tree/AssetCheck.h"

namespace Valmora::Ostrel::Tool {

constexpr int kExitOk = 0;
constexpr int kExitBadFile = 1;
constexpr int kExitUsage = 2;

/// Exactly `count` comma-separated finite floats ("1,2.5,-3"), or none: "nan" and "inf" are no
/// time, position or angle anyone means.
inline std::optional<std::vector<float>> ParseFloats(std::string_view text, std::size_t count) {
    std::vector<float> values;
    std::stringstream stream{std::string(text)};
    std::string part;
    while (std::getline(stream, part, ',')) {
        try {
            std::size_t used = 0;
            values.push_back(std::stof(part, &used));
            if (used != part.size() || !std::isfinite(values.back())) return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

/// The whole of `text` as an integer.
template <class T>
bool ParseInteger(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Shared with every program that checks asset files.
using Valmora::Ostrel::ResolveFileArgument;

}  // namespace Valmora::Ostrel::Tool
