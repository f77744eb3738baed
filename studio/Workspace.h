#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour_tree/AssetCheck.h"
#include "engine/core/World.h"

namespace Valmora::Ostrel::Studio {

/// The kinds of file the studio edits, by the class their "type" names.
enum class FileKind { Tree, Blackboard, Query };

/// The class name of a kind's files ("BehaviourTree", "Blackboard", "EnvironmentQuery").
[[nodiscard]] std::string_view ClassOf(FileKind kind);
/// The kind whose files hold `className`, or none.
[[nodiscard]] std::optional<FileKind> KindOfClass(std::string_view className);
/// The kind a file name's ending stands for (".tree.json", ".blackboard.json", ".query.json").
[[nodiscard]] std::optional<FileKind> KindOfName(std::string_view path);

/// A short, stable fingerprint of a file's content, which tells whether it changed on disk
/// since a page read it (64-bit FNV-1a, as 16 hex digits; not a secret).
[[nodiscard]] std::string ContentHash(std::string_view text);

/// The files of one assets folder that the studio reads and writes. Paths are asset paths: relative
/// to the folder, with '/', naming a file inside it, never above it or through a symbolic link
/// that leads out of it.
///
/// Checks read the files through the engine's asset database, which belongs to an engine world and
/// is not made for threads. The workspace has a world of its own (its asset database rooted at the
/// folder, the folder's project settings), and `Lock` serialises the server's threads' use of it.
class Workspace {
public:
    /// Uses `folder` (made absolute and canonical). Throws `std::runtime_error` when it is not a
    /// folder.
    explicit Workspace(const std::filesystem::path& folder);

    [[nodiscard]] const std::filesystem::path& Root() const { return root; }

    /// How the folder's files are checked: with every class the files may name (a game's studio,
    /// which knows which messages its classes answer) or with the framework's only.
    [[nodiscard]] const AssetCheckOptions& CheckOptions() const { return checkOptions; }
    void SetCheckOptions(AssetCheckOptions options) { checkOptions = std::move(options); }

    /// The file an asset path names, or none with the reason in `problem`: an empty or absolute
    /// path, a "..", "." or empty step, a step starting with '.', a backslash, a path not ending
    /// in ".json", or one that leads out of the folder.
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view assetPath,
                                                               std::string& problem) const;

    struct Entry {
        std::string path;
        FileKind kind;
        std::string hash;
    };
    /// Every tree, blackboard and query file below the folder, in path order. A file is known by
    /// its "type"; one that is not JSON (a file being fixed) by its name's ending.
    [[nodiscard]] std::vector<Entry> List() const;

    /// The text of an existing file, or none when it is missing or cannot be read.
    [[nodiscard]] std::optional<std::string> Read(const std::filesystem::path& file) const;
    /// Replaces `file` with `text` through the engine's atomic file writer; false with the
    /// reason in `problem` when that failed (the old file is then intact).
    [[nodiscard]] bool Write(const std::filesystem::path& file, std::string_view text, std::string& problem);

    /// Forgets the asset database's cached files when a file below the folder was written or
    /// changed on disk since the last call, so a check reads what the files hold now.
    void RefreshAssetCache();

    /// Held around every use of the engine and of the folder's files: the lock, and the
    /// workspace's world current on the calling thread meanwhile.
    struct Session {
        std::unique_lock<std::mutex> lock;
        Engine::WorldScope scope;
    };
    [[nodiscard]] Session Lock() { return Session{std::unique_lock(mutex), Engine::WorldScope(world)}; }

    /// Called with a file's asset path after every write (a save), on the thread that wrote it,
    /// with the workspace's world current there: it may not use the engine (a running game's
    /// studio hands the path to the game, which reads the file in its own world).
    void SetWriteListener(std::function<void(const std::string& assetPath)> listener);

private:
    [[nodiscard]] std::uint64_t FolderStamp() const;

    std::filesystem::path root;
    AssetCheckOptions checkOptions;
    std::mutex mutex;
    Engine::World world;
    std::uint64_t lastStamp = 0;
    bool written = true;
    std::function<void(const std::string&)> writeListener;
};

}  // namespace Valmora::Ostrel::Studio
