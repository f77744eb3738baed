#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Engine {

/// The points of an atomic file write, in order (see `FileSystem::SetAtomicWriteHook`).
enum class AtomicWriteStep {
    TemporaryCreated,  ///< the temporary file exists, empty
    HalfWritten,       ///< half of the new content is in the temporary file
    Written,           ///< all of it is, not yet flushed
    Flushed,           ///< flushed to the device, not yet renamed
    Renamed,           ///< renamed over the target, folder not yet flushed
    FolderFlushed,     ///< done
};

/// Files the game writes.
class FileSystem final {
public:
    /// Replaces `file` with `contents` atomically: the text goes to a temporary file in the same
    /// folder, is flushed to the device, then renamed over `file`. A crash at any point leaves
    /// the old or the new content, never a torn or empty file. Creates missing folders.
    /// Returns false (with the reason in `error`, and the system's error in `code`) when the write
    /// failed; the old file is intact and no temporary file is left behind.
    [[nodiscard]] static bool WriteFileAtomic(const std::filesystem::path& file, std::string_view contents,
                                              std::string* error = nullptr, std::error_code* code = nullptr);
    /// Reads a whole file; false when missing or unreadable.
    [[nodiscard]] static bool ReadFile(const std::filesystem::path& file, std::string& out);
    /// Moves a damaged file aside as "<name>.corrupt-<UTC timestamp>" in the same folder and
    /// returns the new path (empty when the move failed).
    static std::filesystem::path MoveAside(const std::filesystem::path& file);
    /// As `MoveAside`, but copies: the file stays in place (until an atomic write replaces it), so
    /// a crash before that write loses nothing.
    static std::filesystem::path CopyAside(const std::filesystem::path& file);

    /// Removes the temporary files that interrupted `WriteFileAtomic`s of `file` left beside it (a
    /// crash or a kill between creating and renaming one), and returns them. Only files named
    /// exactly as that write names its temporary files are touched.
    static std::vector<std::filesystem::path> RemoveInterruptedWrites(const std::filesystem::path& file);
    /// Whether `name` is the name of one of `WriteFileAtomic`'s temporary files for `file`.
    [[nodiscard]] static bool IsTemporaryFileOf(const std::filesystem::path& file, std::string_view name);

    /// Test hook (for the current world's writes): when set, `WriteFileAtomic` stops after writing
    /// the temporary file and before the rename, as a crash there would, and reports failure.
    static void SimulateCrashBeforeRename(bool enabled);
    /// Test hook: called at every step of every `WriteFileAtomic` of the current world (null
    /// removes it). Crash trials end the process from it to show that no step leaves a torn file.
    static void SetAtomicWriteHook(void (*hook)(AtomicWriteStep));
};

/// Where the game keeps the player's data (stored preferences, catalogue files).
///
/// Chosen once per world: `SetPersistentDataPath` (the `--data-dir` option), else the environment
/// variable SHOOTER_DATA_DIR, else "$XDG_DATA_HOME/valmora-shooter", else
/// "~/.local/share/valmora-shooter". Worlds played side by side each set their own.
class PersistentData final {
public:
    [[nodiscard]] static const std::filesystem::path& GetPersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    /// The phone-style "persistent data path" that game code appends file names to: the text of
    /// `<data folder>/files`. Names are appended without a separator, so "SaveWeaponData.json"
    /// becomes "<data folder>/filesSaveWeaponData.json"; the `files` folder itself is never made.
    [[nodiscard]] static std::string GetFilesPath();
};

}  // namespace Engine
