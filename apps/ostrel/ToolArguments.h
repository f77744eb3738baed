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

#include "engine/assets/AssetDatabase.h"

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

/// The file a command line names: the path as given when it exists, else the same path inside the
/// assets folder, so `Trees/Enemy.tree.json` works from any folder as `assets/Trees/Enemy.tree.json`
/// does from the project's root. A path found nowhere is returned as given, for the reader to report.
inline std::string ResolveFileArgument(const std::string& path) {
    std::error_code error;
    if (path.empty() || std::filesystem::exists(path, error)) return path;
    const std::filesystem::path inAssets = Engine::AssetDatabase::GetRoot() / path;
    return std::filesystem::exists(inAssets, error) ? inAssets.string() : path;
}

}  // namespace Valmora::Ostrel::Tool
