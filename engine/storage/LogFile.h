#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"

namespace Engine {

/// The program's log in a file: every line logged, of every level, as the console prints it
/// ("[warning] ..."), for a player to look at or send with a report.
///
/// Opening moves the previous run's log to "<file>.1" (replacing an older one); a log that grows
/// past its limit during a run is moved there the same way and starts anew, so the two files never
/// hold much more than twice the limit. A line that cannot be written (a full disk) is dropped
/// without a word: the log must never add failures of its own.
class LogFile final : public LogSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u << 20;

    LogFile() = default;
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Opens `logFile` (making its folder), with `limit` bytes before it starts anew, and starts
    /// receiving the log. False, with the reason in `error`, when it cannot be made; nothing is
    /// logged to it then.
    bool Open(const std::filesystem::path& logFile, std::uintmax_t limit = kDefaultMaxBytes,
              std::string* error = nullptr);
    /// Stops receiving the log and closes the file.
    void Close();
    [[nodiscard]] bool IsOpen() const { return out != nullptr; }
    /// The file written to.
    [[nodiscard]] const std::filesystem::path& GetPath() const { return file; }
    /// Where the previous log goes: "<file>.1".
    [[nodiscard]] static std::filesystem::path PreviousPath(const std::filesystem::path& file);

    void Write(const LogEntry& entry) override;

private:
    bool Start(std::string* error);

    std::FILE* out = nullptr;
    std::filesystem::path file;
    std::uintmax_t maxBytes = kDefaultMaxBytes;
    std::uintmax_t written = 0;
};

}  // namespace Engine
