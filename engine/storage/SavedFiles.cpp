/*
 * Writes files atomically and keeps the contents of a write that failed in memory, so it can be
 * tried again later. Every write and folder check ends in NoteSuccess or NoteFailure, which keep
 * one map of failures in the current world's State; an outage lasts from the first entry in that
 * map until the map is empty again. Retries go back through the same write and check, so they
 * update the same record. Reads look at the waiting contents before the disk.
 */
#include "engine/storage/SavedFiles.h"

#include <cerrno>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/storage/FileSystem.h"

namespace Engine {
namespace {

struct Failure {
    // Tells the two kinds of entry apart: with contents it is a file to write again, even if the
    // text is empty; without, it is a folder to check again.
    std::optional<std::string> contents;  // none: a folder that refused files when checked
    SaveProblem problem = SaveProblem::Other;
};

// The current world's: what its game could not save, and when it tries again.
struct State {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    // By path, so retries run in the same order in every run.
    std::map<std::string, Failure> failures;
    // Problem of the most recent failure, not the worst one; it stays until the map is empty.
    SaveProblem latest = SaveProblem::None;
    bool outageReported = false;
    std::int64_t nextRetryFrame = -1;  // -1: not scheduled
};

State& GetState() {
    return World::Current().Get<State>();
}

// Normalises by text alone, so "saves/./a.json" and "saves/a.json" share one entry. The disk is
// not consulted and symbolic links are not resolved. Retries use the key as the path to write to.
std::string Key(const std::filesystem::path& file) {
    return file.lexically_normal().string();
}

void NoteFailure(const std::string& key, std::optional<std::string> contents, std::error_code code,
                 const std::string& error) {
    State& state = GetState();
    // Must be asked before the operator[] below, which inserts the entry.
    const bool already = state.failures.contains(key);
    Failure& failure = state.failures[key];
    // Replaces what an earlier failure left, so a retry writes the newest contents.
    failure.contents = std::move(contents);
    failure.problem = SavedFiles::Classify(code);
    state.latest = failure.problem;
    // Retries fail again and again while the disk is full: one error per outage, one detail line
    // per file that joins it.
    if (!state.outageReported) {
        state.outageReported = true;
        Debug::LogError("Progress could not be saved: " + error +
                        ". The game goes on and saves again as soon as the disk takes it.");
    } else if (!already) {
        Debug::Log("Also not saved: " + error);
    }
}

void NoteSuccess(const std::string& key, const std::filesystem::path& folder) {
    State& state = GetState();
    if (state.failures.empty()) return;
    // Also drops older contents still waiting for this file; a later retry would otherwise write
    // them over the newer ones.
    state.failures.erase(key);
    // A file written into a folder shows that the folder takes files.
    state.failures.erase(Key(folder));
    if (!state.failures.empty()) return;
    state.latest = SaveProblem::None;
    state.nextRetryFrame = -1;
    if (state.outageReported) Debug::Log("Progress is saved again.");
    state.outageReported = false;
}

}  // namespace

// The errno constants are compared only within the two categories that carry such numbers; the
// same value in another category could mean something else.
SaveProblem SavedFiles::Classify(std::error_code error) {
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return SaveProblem::Other;
    switch (error.value()) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return SaveProblem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
        case ENOTDIR:
        case ENOENT:
        case EISDIR:
        case EEXIST:
            return SaveProblem::FolderRefuses;
        default:
            return SaveProblem::Other;
    }
}

bool SavedFiles::Write(const std::filesystem::path& file, std::string contents, std::string* error) {
    std::string message;
    std::error_code code;
    if (FileSystem::WriteFileAtomic(file, contents, &message, &code)) {
        NoteSuccess(Key(file), file.parent_path());
        return true;
    }
    if (error) *error = message;
    // The contents are moved from here, so this comes after the last use of them.
    NoteFailure(Key(file), std::move(contents), code, message);
    return false;
}

// Contents that wait for a retry win over the file on disk, so a caller gets back what it last
// tried to save.
bool SavedFiles::Read(const std::filesystem::path& file, std::string& out) {
    const State& state = GetState();
    if (const auto it = state.failures.find(Key(file)); it != state.failures.end() && it->second.contents) {
        out = *it->second.contents;
        return true;
    }
    return FileSystem::ReadFile(file, out);
}

bool SavedFiles::IsWaiting(const std::filesystem::path& file) {
    const State& state = GetState();
    const auto it = state.failures.find(Key(file));
    return it != state.failures.end() && it->second.contents.has_value();
}

bool SavedFiles::CheckFolder(const std::filesystem::path& folder) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // Creating files in a folder takes both write and search permission. An existing folder passes
    // create_directories without an error, hence this second test.
    if (!code && ::access(folder.c_str(), W_OK | X_OK) != 0)
        code = std::error_code(errno, std::generic_category());
    if (code) {
        NoteFailure(
            Key(folder), std::nullopt, code,
            fmt::format("the data folder {} cannot be written ({})", folder.string(), code.message()));
        return false;
    }
    NoteSuccess(Key(folder), folder);
    return true;
}

bool SavedFiles::RetryNow() {
    // Each retry may change the failures; work on a copy of what waited.
    const std::map<std::string, Failure> waiting = GetState().failures;
    // Path order puts a folder before the files inside it, as "/data" sorts before
    // "/data/prefs.json".
    for (const auto& [key, failure] : waiting) {
        if (failure.contents) {
            (void)Write(key, *failure.contents);
        } else {
            (void)CheckFolder(key);
        }
    }
    return !IsFailing();
}

void SavedFiles::RetryWhenDue(std::int64_t frame) {
    State& state = GetState();
    if (state.failures.empty()) return;
    // The first call after a failure only sets the date: seen at frame 100, the retry comes at 100
    // plus the interval.
    if (state.nextRetryFrame < 0) state.nextRetryFrame = frame + kRetryIntervalFrames;
    if (frame < state.nextRetryFrame) return;
    state.nextRetryFrame = frame + kRetryIntervalFrames;
    (void)RetryNow();
}

// True also when nothing waits for this file.
bool SavedFiles::Retry(const std::filesystem::path& file) {
    const State& state = GetState();
    const auto it = state.failures.find(Key(file));
    if (it == state.failures.end() || !it->second.contents) return true;
    // Copied because Write may erase or replace the entry that `it` points to.
    const std::string contents = *it->second.contents;
    return Write(file, contents);
}

bool SavedFiles::IsFailing() {
    return !GetState().failures.empty();
}

// Lists files whose disk contents differ from what waits or cannot be read. Folder entries are
// skipped, so this can be empty while IsFailing is true.
std::vector<std::filesystem::path> SavedFiles::GetUnsaved() {
    std::vector<std::filesystem::path> unsaved;
    for (const auto& [key, failure] : GetState().failures) {
        std::string onDisk;
        if (failure.contents && (!FileSystem::ReadFile(key, onDisk) || onDisk != *failure.contents))
            unsaved.emplace_back(key);
    }
    return unsaved;
}

SaveProblem SavedFiles::GetProblem() {
    return GetState().latest;
}

// Discards waiting contents without writing them. Dropping the last entry ends the outage as
// NoteSuccess does, but without logging that progress is saved again.
void SavedFiles::Forget(const std::filesystem::path& file) {
    State& state = GetState();
    const auto it = state.failures.find(Key(file));
    if (it == state.failures.end() || !it->second.contents) return;
    state.failures.erase(it);
    if (state.failures.empty()) {
        state.latest = SaveProblem::None;
        state.outageReported = false;
        state.nextRetryFrame = -1;
    }
}

}  // namespace Engine
