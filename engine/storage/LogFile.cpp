#include "engine/storage/LogFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {

LogFile::~LogFile() {
    Close();
}

std::filesystem::path LogFile::PreviousPath(const std::filesystem::path& file) {
    std::filesystem::path previous = file;
    previous += ".1";
    return previous;
}

bool LogFile::Open(const std::filesystem::path& logFile, std::uintmax_t limit, std::string* error) {
    Close();
    file = logFile;
    maxBytes = limit;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    if (!Start(error)) return false;
    Debug::AddSink(this);
    return true;
}

// Moves whatever log is there aside and opens a fresh one.
bool LogFile::Start(std::string* error) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, PreviousPath(file), ec);
    // Not inherited by programs this one starts.
    out = std::fopen(file.c_str(), "we");
    written = 0;
    if (!out && error) *error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return out != nullptr;
}

void LogFile::Close() {
    if (!out) return;
    Debug::RemoveSink(this);
    std::fclose(out);
    out = nullptr;
}

void LogFile::Write(const LogEntry& entry) {
    if (!out) return;
    if (written >= maxBytes) {
        std::fclose(out);
        out = nullptr;
        // A log that cannot start anew stays closed; the console still has what matters.
        if (!Start(nullptr)) return;
    }
    const char* prefix = LogLevelPrefix(entry.level);
    std::fputs(prefix, out);
    std::fwrite(entry.message.data(), 1, entry.message.size(), out);
    std::fputc('\n', out);
    // Flushed at once: the lines before a crash are the ones a report needs.
    std::fflush(out);
    written += std::strlen(prefix) + entry.message.size() + 1;
}

}  // namespace Engine
