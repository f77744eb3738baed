#pragma once

#include <string_view>

namespace Engine {

/// The engine-wide settings a project keeps in one asset file, read once at start before any
/// scene loads: the layer names, which layer pairs never collide, and whether physics queries
/// report trigger colliders. See docs/project-settings.md for the file.
class ProjectSettings final {
public:
    static constexpr std::string_view kDefaultFile = "ProjectSettings.json";

    /// Reads `file` from the assets folder and applies it. A missing file keeps the defaults (a
    /// folder of trees and scenes needs no settings). A bad file logs one error naming the file,
    /// the JSON path and the expectation, applies the defaults and returns false.
    static bool Load(std::string_view file = kDefaultFile);
    /// Checks the whole JSON text, then applies it; on a problem throws `AssetError` and changes
    /// nothing.
    static void ApplyText(std::string_view text, std::string_view fileLabel);
    /// Only the built-in layer names, every layer pair colliding, queries reporting triggers.
    static void ApplyDefaults();
};

}  // namespace Engine
