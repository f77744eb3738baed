#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Engine {

/// Severity of a console line.
enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// "[warning] ", "[error] ", or nothing for information: what starts a line of that level on the
/// console and in log files.
[[nodiscard]] const char* LogLevelPrefix(LogLevel level);

/// One line written to the console.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

/// Receives every console line. Sinks are called in the order they were added.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

/// The engine's log: information, warning and error lines, written to every added sink (the game's
/// log file, a test's `CapturingLogSink`) and to standard error, the console, from
/// `GetConsoleLevel` up. A program for players shows only warnings and errors there, and its own
/// summaries (`LogSummary`); its log file keeps everything. The sinks and the console's settings
/// belong to the current world, so each game (or test) hears only its own lines; a line written
/// with no world current goes to standard error alone.
class Debug final {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    /// An information line for the person running the program (how a run starts and ends, what it
    /// made): on the console whatever the console level, and in the log as any information line.
    static void LogSummary(std::string_view message);

    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        Log(fmt::format(format, std::forward<Args>(args)...));
    }

    /// Adds a sink; it must outlive its registration (see `ScopedLogSink`).
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    /// Turns the standard-error console on or off (tests that capture logs keep it quiet).
    static void SetConsoleEnabled(bool enabled);
    [[nodiscard]] static bool IsConsoleEnabled();
    /// The least severe line the console shows; `Info` (everything) by default.
    static void SetConsoleLevel(LogLevel level);
    [[nodiscard]] static LogLevel GetConsoleLevel();
};

/// Keeps every line it receives; the test reads `entries`.
class CapturingLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries.push_back(entry); }

    [[nodiscard]] std::size_t Count(LogLevel level) const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries.clear(); }

    std::vector<LogEntry> entries;
};

/// Adds a capturing sink for the lifetime of the scope and, by default, silences the console.
class ScopedLogCapture final : public CapturingLogSink {
public:
    explicit ScopedLogCapture(bool silenceConsole = true);
    ~ScopedLogCapture() override;
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

private:
    bool previousConsole;
};

}  // namespace Engine
