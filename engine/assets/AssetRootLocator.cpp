/*
 * Finds the assets folder by trying a value from the environment, then the installed place
 * relative to the executable, then an assets folder beside the executable or in a folder above it.
 * Locate works only from its arguments and the disk, while LocateForThisProcess supplies the real
 * ones. The result carries either a root or a problem text.
 */
#include "engine/assets/AssetRootLocator.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

AssetRootLocator::Result AssetRootLocator::Locate(std::string_view environmentValue,
                                                  const std::filesystem::path& executableDir) {
    Result result;
    std::error_code error;
    if (!environmentValue.empty()) {
        const std::filesystem::path named(environmentValue);
        if (std::filesystem::is_directory(named, error)) {
            result.root = named;
        } else {
            result.problem =
                std::string(kEnvironmentVariable) + " names " + named.string() + ", which is not a folder";
        }
        // A given value settles the search: a wrong one is reported, not silently replaced by
        // another folder.
        return result;
    }
    if (executableDir.empty()) {
        result.problem = "no assets folder: the executable's folder is unknown; give --assets DIR or set " +
                         std::string(kEnvironmentVariable);
        return result;
    }
    // Made absolute so that the climb below can reach every parent; a relative path would run out
    // early.
    const std::filesystem::path start = std::filesystem::absolute(executableDir, error).lexically_normal();
    const std::filesystem::path installed = (start / kInstalledAssets).lexically_normal();
    if (IsAssetsFolder(installed)) {
        result.root = installed;
        return result;
    }
    for (std::filesystem::path folder = start;; folder = folder.parent_path()) {
        if (IsAssetsFolder(folder / "assets")) {
            result.root = folder / "assets";
            return result;
        }
        // The file system root is its own parent, which ends the climb. From /opt/game/bin the
        // last folder tried is /assets.
        if (folder == folder.parent_path()) break;
    }
    result.problem = "no assets folder found (looked for " + installed.string() +
                     " and for an assets/ folder in " + start.string() + " or above it, holding " +
                     kMarkerFile + "); give --assets DIR or set " + kEnvironmentVariable;
    return result;
}

AssetRootLocator::Result AssetRootLocator::LocateForThisProcess() {
    const char* environment = std::getenv(kEnvironmentVariable);
    // getenv returns null for an unset variable, which a string_view must not be built from.
    return Locate(environment ? environment : "", ExecutableDirectory());
}

std::filesystem::path AssetRootLocator::ExecutableDirectory() {
    std::error_code error;
    // Linux names the running program here; elsewhere the search falls back to the variable.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return executable.parent_path();
}

bool AssetRootLocator::IsAssetsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / kMarkerFile, error);
}

}  // namespace Engine
