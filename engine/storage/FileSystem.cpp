/*
 * Replaces files by writing a temporary sibling and renaming it over the target, and cleans up or
 * sets aside what interrupted or damaged writes leave. Naming and recognizing temporary files
 * share one prefix function, so `WriteFileAtomic` and `RemoveInterruptedWrites` must change
 * together. Test hooks and the player's data folder are kept per world, so setting them or asking
 * for the folder needs a current world, while plain writes work without one. Failures are reported
 * through return values and optional out parameters.
 */
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/World.h"

namespace Engine {
namespace {

// Tests' hooks into the writes of one world's game; a write with no world current has none.
struct WriteHooks {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    bool simulateCrash = false;
    void (*writeHook)(AtomicWriteStep) = nullptr;
};

// Null means that no hooks apply; callers must check for it.
const WriteHooks* Hooks() {
    const World* world = World::TryCurrent();
    return world ? world->Find<WriteHooks>() : nullptr;
}

void Step(AtomicWriteStep step) {
    const WriteHooks* hooks = Hooks();
    if (hooks && hooks->writeHook) hooks->writeHook(step);
}

std::string ErrnoText(const char* what, const std::filesystem::path& file) {
    return fmt::format("{} {}: {}", what, file.string(), std::strerror(errno));
}

// The temporary file of an atomic write is "." + the target's name + ".tmp-" + six characters that
// mkstemp picks from letters and digits. Writing and sweeping both go through these two, so the
// sweep can never miss our files or take someone else's.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporaryRandomChars = 6;

// Uses the file name without its folder: "saves/a.json" gives ".a.json.tmp-".
std::string TemporaryPrefix(const std::filesystem::path& file) {
    return fmt::format(".{}{}", file.filename().string(), kTemporaryInfix);
}

// `write` may accept fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is retried. Empty data succeeds without a call. On false, `errno` still
// holds the reason for the caller.
bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void FileSystem::SimulateCrashBeforeRename(bool enabled) {
    World::Current().Get<WriteHooks>().simulateCrash = enabled;
}
void FileSystem::SetAtomicWriteHook(void (*hook)(AtomicWriteStep)) {
    World::Current().Get<WriteHooks>().writeHook = hook;
}

bool FileSystem::WriteFileAtomic(const std::filesystem::path& file, std::string_view contents,
                                 std::string* error, std::error_code* code) {
    // Fills whichever out parameters were given and returns false, so each failure path can simply
    // `return fail(...)`.
    auto fail = [&](std::string message, std::error_code reason) {
        if (error) *error = std::move(message);
        if (code) *code = reason;
        return false;
    };
    std::error_code ec;
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(fmt::format("cannot create {}: {}", folder.string(), ec.message()), ec);

    // The temporary file must share the target's folder, because `rename` cannot replace a file
    // across file systems. `mkstemp` needs the six trailing X characters and overwrites them in
    // place, so afterwards `pattern` holds the real name.
    std::string pattern =
        (folder / (TemporaryPrefix(file) + std::string(kTemporaryRandomChars, 'X'))).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        const std::error_code reason(errno, std::generic_category());
        return fail(ErrnoText("cannot create a temporary file for", file), reason);
    }
    const std::filesystem::path temporary(pattern);
    Step(AtomicWriteStep::TemporaryCreated);
    // Split only so that a hook can run in the middle of the content: 5 bytes are written as 2 and
    // then 3.
    const std::size_t half = contents.size() / 2;
    bool written = WriteAll(fd, contents.substr(0, half));
    if (written) Step(AtomicWriteStep::HalfWritten);
    written = written && WriteAll(fd, contents.substr(half));
    if (written) Step(AtomicWriteStep::Written);
    // The content must reach the device before the rename; otherwise a power loss could leave the
    // target's name on missing data.
    written = written && ::fsync(fd) == 0;
    if (written) Step(AtomicWriteStep::Flushed);
    // `close` may change `errno`, so the value is saved first and put back for `ErrnoText`.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        errno = savedErrno;
        std::string message = ErrnoText("cannot write", temporary);
        const std::error_code reason(savedErrno, std::generic_category());
        std::filesystem::remove(temporary, ec);
        return fail(message, reason);
    }
    // Leaves the temporary file in place, as a real crash would, which gives
    // `RemoveInterruptedWrites` something to find.
    if (const WriteHooks* hooks = Hooks(); hooks && hooks->simulateCrash) {
        return fail("simulated crash before the rename", std::make_error_code(std::errc::interrupted));
    }
    // `rename` replaces an existing target in one step, so other processes see either the old file
    // or the new one.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string message = ErrnoText("cannot replace", file);
        const std::error_code reason(errno, std::generic_category());
        std::filesystem::remove(temporary, ec);
        return fail(message, reason);
    }
    Step(AtomicWriteStep::Renamed);
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The new content is already in place, so failing to open the folder does not turn the result
    // into a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Step(AtomicWriteStep::FolderFlushed);
    return true;
}

// `out` is assigned only on success. An empty file succeeds and gives an empty string.
bool FileSystem::ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

bool FileSystem::IsTemporaryFileOf(const std::filesystem::path& file, std::string_view name) {
    const std::string prefix = TemporaryPrefix(file);
    // The length must match exactly: for "a.json" the prefix has 12 characters, so
    // ".a.json.tmp-Ab12Cd" with 18 matches and a name with 17 does not.
    if (name.size() != prefix.size() + kTemporaryRandomChars || name.substr(0, prefix.size()) != prefix)
        return false;
    const std::string_view random = name.substr(prefix.size());
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Must not run while a write of the same file is in progress: its live temporary file matches too,
// and the rename would then fail.
std::vector<std::filesystem::path> FileSystem::RemoveInterruptedWrites(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> removed;
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    // A missing or unreadable folder sets `ec`, so the loop is skipped and the result is empty.
    std::filesystem::directory_iterator it(folder, ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& candidate = it->path();
        // A folder or a link of that name is not something a write of ours left.
        std::error_code kindError;
        // The link check is separate because `is_regular_file` follows links and would accept a
        // link to a regular file.
        if (!IsTemporaryFileOf(file, candidate.filename().string()) || it->is_symlink(kindError) ||
            !it->is_regular_file(kindError))
            continue;
        std::error_code removeError;
        // Files that cannot be removed are passed over and left out of the result.
        if (std::filesystem::remove(candidate, removeError)) removed.push_back(candidate);
    }
    return removed;
}

namespace {

// "<name>.corrupt-<UTC timestamp>", with a counter when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path target = file;
    // `+=` appends to the name without a separator, so the new file stays in the same folder.
    target += std::string(".corrupt-") + stamp;
    // Never overwrite an earlier moved-aside file from the same second.
    for (int n = 1; std::filesystem::exists(target); ++n) {
        // Starts again from the original name so that counters do not pile up: "-1", then "-2",
        // not "-1-2".
        target = file;
        target += fmt::format(".corrupt-{}-{}", stamp, n);
    }
    return target;
}

}  // namespace

std::filesystem::path FileSystem::MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path target = AsideName(file);
    std::error_code ec;
    // A missing `file` also ends as an error here, and so as an empty path.
    std::filesystem::rename(file, target, ec);
    return ec ? std::filesystem::path() : target;
}

std::filesystem::path FileSystem::CopyAside(const std::filesystem::path& file) {
    const std::filesystem::path target = AsideName(file);
    std::error_code ec;
    // Without options `copy_file` refuses an existing target, so a file that appeared after the
    // name was chosen is not overwritten.
    std::filesystem::copy_file(file, target, ec);
    return ec ? std::filesystem::path() : target;
}

namespace {

struct DataPath {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    std::filesystem::path path;
    // Kept apart from `path`, so that even an empty path that was set explicitly counts as chosen.
    bool chosen = false;
};

DataPath& GetDataPath() {
    return World::Current().Get<DataPath>();
}

}  // namespace

const std::filesystem::path& PersistentData::GetPersistentDataPath() {
    DataPath& data = GetDataPath();
    // The environment is read on the first call only; later changes to it have no effect in this
    // world. A variable set to empty text counts as unset and falls through to the next choice.
    if (!data.chosen) {
        data.chosen = true;
        if (const char* env = std::getenv("SHOOTER_DATA_DIR"); env && *env) {
            data.path = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            data.path = std::filesystem::path(xdg) / "valmora-shooter";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            data.path = std::filesystem::path(home) / ".local" / "share" / "valmora-shooter";
        } else {
            // The last resort depends on the working directory at the time of the first call.
            data.path = std::filesystem::current_path() / "valmora-shooter-data";
        }
    }
    return data.path;
}

// Also replaces a path already chosen, and references returned earlier by `GetPersistentDataPath`
// then show the new value. The folder is not created here.
void PersistentData::SetPersistentDataPath(std::filesystem::path path) {
    DataPath& data = GetDataPath();
    data.path = std::move(path);
    data.chosen = true;
}

std::string PersistentData::GetFilesPath() {
    return (GetPersistentDataPath() / "files").string();
}

}  // namespace Engine
