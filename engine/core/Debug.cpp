/*
 * Writes log lines to standard error and to the sinks of the current world. The logging calls all
 * end in WriteLine, which applies the console switch and level to standard error only, so sinks
 * receive lines of every level. The capture classes build on this: a scoped capture is itself a
 * sink that adds itself, collects entries and puts the console switch back when it goes.
 */
#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/World.h"

namespace Engine {
namespace {

struct Console {
    static constexpr WorldStage kWorldStage = WorldStage::Console;
    std::vector<LogSink*> sinks;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;
};

Console& GetConsole() {
    return World::Current().Get<Console>();
}

void WriteLine(LogLevel level, std::string_view message, bool summary) {
    World* world = World::TryCurrent();
    // Outside any world (before a program makes its first, after it destroys its last) a line
    // still reaches standard error rather than being lost.
    Console fallback;
    // The fallback has the default settings and no sinks, so without a world every line is printed
    // and the function then returns early.
    Console& console = world ? world->Get<Console>() : fallback;
    // A summary passes the level but not the switch: at level Warning it is shown while an
    // ordinary Info line is dropped, and with the console off neither appears.
    if (console.consoleEnabled && (summary || level >= console.consoleLevel)) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", LogLevelPrefix(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (console.sinks.empty()) return;
    LogEntry entry{level, std::string(message)};
    // A sink may remove itself while being written to; walk a copy.
    std::vector<LogSink*> sinks = console.sinks;
    // A sink removed during this loop is still in the copy and may yet be called, so it must stay
    // alive until the loop ends.
    for (LogSink* sink : sinks) sink->Write(entry);
}

}  // namespace

const char* LogLevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Info:
            break;
    }
    return "";
}

void Debug::Write(LogLevel level, std::string_view message) {
    WriteLine(level, message, false);
}

void Debug::LogSummary(std::string_view message) {
    WriteLine(LogLevel::Info, message, true);
}

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::AddSink(LogSink* sink) {
    GetConsole().sinks.push_back(sink);
}

void Debug::RemoveSink(LogSink* sink) {
    auto& sinks = GetConsole().sinks;
    // Drops every registration of this sink if it was added more than once, and does nothing if it
    // is absent.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Debug::SetConsoleEnabled(bool enabled) {
    GetConsole().consoleEnabled = enabled;
}
bool Debug::IsConsoleEnabled() {
    return GetConsole().consoleEnabled;
}
void Debug::SetConsoleLevel(LogLevel level) {
    GetConsole().consoleLevel = level;
}
LogLevel Debug::GetConsoleLevel() {
    return GetConsole().consoleLevel;
}

std::size_t CapturingLogSink::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

bool CapturingLogSink::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

// The switch is read in the initializer, before it is turned off, so the destructor can restore
// it.
ScopedLogCapture::ScopedLogCapture(bool silenceConsole) : previousConsole(Debug::IsConsoleEnabled()) {
    if (silenceConsole) Debug::SetConsoleEnabled(false);
    Debug::AddSink(this);
}

ScopedLogCapture::~ScopedLogCapture() {
    Debug::RemoveSink(this);
    // Restores the earlier setting even if the switch was changed within the scope.
    Debug::SetConsoleEnabled(previousConsole);
}

}  // namespace Engine
