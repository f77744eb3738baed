#pragma once

namespace SettingsKeys {

// Stored-preference keys of the player's settings that the progress table (`SaveKeys`) does not
// have. Whole percentages, like every preference of this game an integer.

/// Music volume, 0 to 100 (preference, int; 100 when absent).
inline constexpr const char* MusicVolume = "MusicVolume";
/// Volume of the game's effects (shots, hits, coins, buttons), 0 to 100 (preference, int; 100
/// when absent).
inline constexpr const char* EffectsVolume = "EffectsVolume";

}  // namespace SettingsKeys
