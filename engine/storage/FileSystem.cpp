#include "engine/storage/FileSystem.h"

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
                                 std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    std::error_code ec;
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(fmt::format("cannot create {}: {}", folder.string(), ec.message()));

    std::string pattern = (folder / fmt::format(".{}.tmp-XXXXXX", file.filename().string())).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return fail(ErrnoText("cannot create a temporary file for", file));
    const std::filesystem::path temporary(pattern);
    Step(AtomicWriteStep::TemporaryCreated);
    const std::size_t half = contents.size() / 2;
    bool written = WriteAll(fd, contents.substr(0, half));
    if (written) Step(AtomicWriteStep::HalfWritten);
    written = written && WriteAll(fd, contents.substr(half));
    if (written) Step(AtomicWriteStep::Written);
    written = written && ::fsync(fd) == 0;
    if (written) Step(AtomicWriteStep::Flushed);
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        errno = savedErrno;
        std::string message = ErrnoText("cannot write", temporary);
        std::filesystem::remove(temporary, ec);
        return fail(message);
    }
    if (const WriteHooks* hooks = Hooks(); hooks && hooks->simulateCrash)
        return fail("simulated crash before the rename");
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string message = ErrnoText("cannot replace", file);
        std::filesystem::remove(temporary, ec);
        return fail(message);
    }
    Step(AtomicWriteStep::Renamed);
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Step(AtomicWriteStep::FolderFlushed);
    return true;
}

bool FileSystem::ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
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
    target += std::string(".corrupt-") + stamp;
    // Never overwrite an earlier moved-aside file from the same second.
    for (int n = 1; std::filesystem::exists(target); ++n) {
        target = file;
        target += fmt::format(".corrupt-{}-{}", stamp, n);
    }
    return target;
}

}  // namespace

std::filesystem::path FileSystem::MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path target = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    return ec ? std::filesystem::path() : target;
}

std::filesystem::path FileSystem::CopyAside(const std::filesystem::path& file) {
    const std::filesystem::path target = AsideName(file);
    std::error_code ec;
    std::filesystem::copy_file(file, target, ec);
    return ec ? std::filesystem::path() : target;
}

namespace {

struct DataPath {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    std::filesystem::path path;
    bool chosen = false;
};

DataPath& GetDataPath() {
    return World::Current().Get<DataPath>();
}

}  // namespace

const std::filesystem::path& PersistentData::GetPersistentDataPath() {
    DataPath& data = GetDataPath();
    if (!data.chosen) {
        data.chosen = true;
        if (const char* env = std::getenv("SHOOTER_DATA_DIR"); env && *env) {
            data.path = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            data.path = std::filesystem::path(xdg) / "valmora-shooter";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            data.path = std::filesystem::path(home) / ".local" / "share" / "valmora-shooter";
        } else {
            data.path = std::filesystem::current_path() / "valmora-shooter-data";
        }
    }
    return data.path;
}

void PersistentData::SetPersistentDataPath(std::filesystem::path path) {
    DataPath& data = GetDataPath();
    data.path = std::move(path);
    data.chosen = true;
}

std::string PersistentData::GetFilesPath() {
    return (GetPersistentDataPath() / "files").string();
}

bool PersistentData::EnsureExists() {
    std::error_code ec;
    std::filesystem::create_directories(GetPersistentDataPath(), ec);
    return !ec;
}

}  // namespace Engine
