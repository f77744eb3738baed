#pragma once

/// Clears the player's progress: runs the main-menu store's reset command over the store's
/// built-in catalogues (so both catalogue files hold the fresh-install catalogues again) and
/// deletes every stored preference (coins, score, level, selections, music switch).
class ProgressReset final {
public:
    /// Loads build scene 0 to reach its `StoreManager`, resets, saves and unloads the scene.
    /// Returns false (after logging why) when a part could not be done.
    static bool Run();
};
