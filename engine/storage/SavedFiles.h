#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Engine {

/// Why the player's data is not reaching the disk, in the terms a player can act on.
enum class SaveProblem {
    None,
    DiskFull,       ///< no room left (or a size or quota limit)
    FolderRefuses,  ///< the data folder is read-only, not ours to write, or cannot be made
    Other,
};

/// The files that hold the player's data (the stored preferences and the game's own save files).
///
/// Every write is atomic (`FileSystem::WriteFileAtomic`). A write that fails (a full disk, a data
/// folder that refuses files) leaves the old file as it was and keeps the new content here: `Read`
/// returns it, so whatever is loaded later in the run sees the newest data and cannot save older
/// data over it, and `RetryWhenDue` writes it as soon as the disk takes it again. While anything
/// waits, `IsFailing` is true: the game tells the player that progress is not being saved rather
/// than holding it back unseen. The first failure of an outage is logged as one error; the end of
/// the outage as one information line.
class SavedFiles final {
public:
    /// Frames between two retries of waiting writes (a new write of a file is tried at once).
    static constexpr std::int64_t kRetryIntervalFrames = 120;

    /// Replaces `file` with `contents`. False (with the reason in `error`) when it could not be
    /// written; the content then waits for a retry and replaces any older waiting content.
    static bool Write(const std::filesystem::path& file, std::string contents, std::string* error = nullptr);
    /// The content of `file` as the game last wrote it: a waiting content, else what the disk holds.
    /// False when there is neither.
    [[nodiscard]] static bool Read(const std::filesystem::path& file, std::string& out);
    /// Whether a write of `file` waits for a retry.
    [[nodiscard]] static bool IsWaiting(const std::filesystem::path& file);

    /// Whether `folder` exists (it is made when missing) and takes files. A folder that does not
    /// counts as failing, so the player is told before any progress is lost, until a later check
    /// or a write into it succeeds.
    static bool CheckFolder(const std::filesystem::path& folder);

    /// Tries every waiting write (and re-checks failing folders) now. True when nothing waits.
    static bool RetryNow();
    /// As `RetryNow`, at most once every `kRetryIntervalFrames` frames; called at the end of frames.
    static void RetryWhenDue(std::int64_t frame);
    /// Tries the waiting write of `file` now, if any. True when nothing of it waits.
    static bool Retry(const std::filesystem::path& file);

    /// True while a write waits or a checked folder refuses files.
    [[nodiscard]] static bool IsFailing();
    /// The waiting writes whose content the disk does not hold yet: what quitting now would lose.
    [[nodiscard]] static std::vector<std::filesystem::path> GetUnsaved();
    /// The problem of the latest failure; `None` when nothing fails.
    [[nodiscard]] static SaveProblem GetProblem();

    /// Drops the waiting write of `file` (its owner reads the file afresh, as after a restart).
    static void Forget(const std::filesystem::path& file);

    /// The problem a system error means for the player.
    [[nodiscard]] static SaveProblem Classify(std::error_code error);
};

}  // namespace Engine
