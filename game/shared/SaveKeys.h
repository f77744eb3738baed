#pragma once

namespace SaveKeys {

// The stored-preference keys and catalogue file keys of the player's progress. Each text equals
// its name: installed games already hold values under these exact (misspelt) keys.

/// Total coins (preference, int).
inline constexpr const char* MonyKey = "MonyKey";
/// Score collected towards the next level (preference, int).
inline constexpr const char* ScoreKey = "ScoreKey";
/// Score needed for the next level (preference, int).
inline constexpr const char* MaxScoreKey = "MaxScoreKey";
/// The player's level (preference, int).
inline constexpr const char* LevelKey = "LevelKey";
/// File name part of the weapon catalogue.
inline constexpr const char* SaveWeaponData = "SaveWeaponData";
/// File name part of the character catalogue.
inline constexpr const char* SaveCharacterData = "SaveCharacterData";
/// Index of the selected weapon in the weapon catalogue (preference, int).
inline constexpr const char* WeaponIndex = "WeaponIndex";
/// Index of the selected character in the character catalogue (preference, int).
inline constexpr const char* PlayerIndex = "PlayerIndex";
/// Build index of the level scene the menu's play button loads (preference, int).
inline constexpr const char* PlayerLevelGet = "PlayerLevelGet";
/// 1 music on, 0 music off (preference, int).
inline constexpr const char* musicKey = "musicKey";

}  // namespace SaveKeys
