#pragma once

#include <filesystem>

#include "engine/assets/AssetRootLocator.h"

namespace TestSupport {

/// The repository the tests belong to, for naming fixture folders: the folder that holds the
/// assets folder this process finds ($SHOOTER_ASSETS under ctest, else the source tree's assets/
/// above the test executable). Found the same way as the game's assets rather than compiled in,
/// so a build tree moved or cloned elsewhere still finds its fixtures.
[[nodiscard]] inline std::filesystem::path SourceTree() {
    return Engine::AssetRootLocator::LocateForThisProcess().root.parent_path();
}

}  // namespace TestSupport
