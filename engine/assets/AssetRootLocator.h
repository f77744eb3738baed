#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Finds the assets folder of a program that was not told where it is, so that a build runs
/// from wherever it was built, moved or installed without knowing the machine it was built on.
///
/// Looked for, in order:
/// 1. the folder the `SHOOTER_ASSETS` environment variable names (final: a name that is not a
///    folder is an error, not a reason to look elsewhere);
/// 2. `<executable dir>/../share/valmora-shooter/assets`, where an install puts it;
/// 3. an `assets/` folder beside the executable or in any folder above it, which finds the source
///    tree's `assets/` from a build tree inside it (`build/bin/`, `build/debug/bin/`,
///    `build/debug/tests/`).
/// Steps 2 and 3 accept a folder only when it holds `BuildSettings.json`, so an unrelated
/// `assets/` folder on the way up is passed over.
class AssetRootLocator final {
public:
    /// The environment variable that names the assets folder.
    static constexpr const char* kEnvironmentVariable = "SHOOTER_ASSETS";
    /// Where an install puts the assets, relative to the executable's folder.
    static constexpr const char* kInstalledAssets = "../share/valmora-shooter/assets";
    /// The file that marks a folder as this project's assets folder.
    static constexpr const char* kMarkerFile = "BuildSettings.json";

    /// The outcome of a search: `root` when found, else `problem` says what was tried.
    struct Result {
        std::filesystem::path root;
        std::string problem;
        [[nodiscard]] bool Found() const { return !root.empty(); }
    };

    /// Searches from explicit inputs: `environmentValue` is the variable's value (empty when
    /// unset), `executableDir` the folder of the running program (empty when unknown).
    [[nodiscard]] static Result Locate(std::string_view environmentValue,
                                       const std::filesystem::path& executableDir);
    /// Searches for this process: its environment and its executable's folder.
    [[nodiscard]] static Result LocateForThisProcess();
    /// The folder of the running executable, or empty when the platform does not say.
    [[nodiscard]] static std::filesystem::path ExecutableDirectory();
    /// True when `folder` holds the marker file.
    [[nodiscard]] static bool IsAssetsFolder(const std::filesystem::path& folder);
};

}  // namespace Engine
