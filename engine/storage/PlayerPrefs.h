#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// Stored preferences: integers, floats and texts by key, kept in one file
/// ("prefs.json" in the persistent data folder).
///
/// Values are read from the file on first use; temporary files that an interrupted save left
/// beside it are removed then. A change is written at the end of the frame in which it happened and
/// when the program quits (or at once with `Save`), through `SavedFiles`: atomically, and kept for
/// a retry when the disk refuses it.
///
/// The file is read entry by entry. A bad entry (a number written as text, an unknown type) is
/// dropped and one whose number is too large for its kind is clamped; every other entry is kept,
/// also those before the cut of a file that ends early or before and after damaged text. Such a
/// repair is one warning naming what was dropped or clamped; a copy of the original is kept beside
/// it ("prefs.json.corrupt-<UTC stamp>") and the repaired file is written at the next flush. A file
/// that is no preferences file at all (binary data, another document) is moved aside under that
/// name, and the game starts from empty preferences: nothing is silently overwritten.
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

    /// Writes pending changes now (or retries a write that failed). False when the file could not
    /// be written; the changes then wait in `SavedFiles` and are retried at later flushes.
    static bool Save();
    /// True when changes wait to be written, also after a failed write.
    [[nodiscard]] static bool IsDirty();

    /// Forgets the in-memory values and reads the file again on next use (a restart, in tests).
    static void Reload();
    /// The file in use.
    [[nodiscard]] static std::string FilePath();
    /// Hooks the end-of-frame and quit flushes into the frame loop, with the retries of every saved
    /// file whose write failed, and a flush with those retries when the focus goes (a phone may end
    /// an app in the background without a quit). Called once at start-up.
    static void InstallAutoSave();
    /// Takes those hooks out again (a test that played like the program ends with it).
    static void RemoveAutoSave();
};

}  // namespace Engine
