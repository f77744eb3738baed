#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// Stored preferences: integers, floats and texts by key, kept in one file
/// ("prefs.json" in the persistent data folder).
///
/// Values are read from the file on first use. A change is written at the end of the frame in
/// which it happened and when the program quits (or at once with `Save`). The file is replaced
/// atomically. A file that cannot be read is moved aside with a timestamped name and reported as a
/// warning; the game then starts from empty preferences, so nothing is silently overwritten.
/// A key holds one kind of value; reading it as another kind gives the default.
class PlayerPrefs final {
public:
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes pending changes now. False when the file could not be written (logged once until a
    /// write succeeds again); the changes stay pending and are retried at the next flush.
    static bool Save();
    /// True when changes wait to be written.
    [[nodiscard]] static bool IsDirty();

    /// Forgets the in-memory values and reads the file again on next use (a restart, in tests).
    static void Reload();
    /// The file in use.
    [[nodiscard]] static std::string FilePath();
    /// Hooks the end-of-frame and quit flushes into the frame loop (called once at start-up).
    static void InstallAutoSave();
};

}  // namespace Engine
