#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A catalogue file that could not be read (moved aside) or written. `what()` names the file.
class SaveError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads and writes the store catalogues as files in the persistent data folder. Defined for
/// `WeaponsData` and `CharacterData`.
class SaveSystem final {
public:
    /// The catalogue file of `key`: the persistent data path's text with `key` and ".json"
    /// appended directly, no separator ("<data folder>/filesSaveWeaponData.json"). Installed games
    /// keep their files under exactly these names.
    [[nodiscard]] static std::string GetPath(std::string_view key);

    /// Writes `player` as the catalogue file of `key`. The file is replaced atomically, so the old
    /// catalogue stays whole until the new one is. Throws `SaveError` when the write fails; the new
    /// catalogue then waits in `Engine::SavedFiles` for a retry, and later loads of this run read it.
    template <class T>
    static void SaveArray(const std::vector<T>& player, std::string_view key);

    /// The catalogue in the file of `key`, or `def` when there is no file.
    ///
    /// Logs the path as information, and removes the temporary files of an interrupted save of it.
    /// A file that cannot be read at all (unreadable, larger than
    /// `kMaxFileBytes`, not a catalogue) is moved aside under a timestamped name, so that nothing
    /// written later replaces the player's data unseen, and `SaveError` says where it went. Single
    /// bad values are repaired from `def` (see `JsonHelper::FromJson`); each is a warning naming
    /// the file, and a copy of the original is kept aside before the repaired list is used.
    template <class T>
    [[nodiscard]] static std::vector<T> LoadList(std::string_view key, const std::vector<T>& def);

    /// A catalogue of a few entries is a few hundred bytes; anything this large is not one.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
};
