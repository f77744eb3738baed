/*
 * Checks that the log file receives the lines sent through Debug while a LogFile is open, and that
 * its size stays bounded. Each test works in its own temporary folder, and the lifetime of the
 * LogFile object decides which lines are recorded. The console level is separate and does not thin
 * out the file.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/LogFile.h"

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart; the removal below clears what an
        // earlier run with the same id may have left.
        folder =
            fs::temp_directory_path() / ("log-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    static std::string Read(const fs::path& file) {
        std::string text;
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(Engine::FileSystem::ReadFile(file, text)) << file;
        return text;
    }

    fs::path folder;
};

// A player's console shows what needs their attention; the file keeps every line byte for byte.
TEST_F(LogFileTest, TheFileKeepsEveryLineWhileTheConsoleShowsWarningsErrorsAndSummaries) {
    const fs::path file = folder / "logs" / "shooter.log";
    Engine::Debug::SetConsoleLevel(Engine::LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    {
        // The scope closes the file before the next plain line is logged. That line must reach
        // neither output: the file is closed and the console starts at warnings.
        Engine::LogFile log;
        ASSERT_TRUE(log.Open(file));
        Engine::Debug::Log("Removet");
        Engine::Debug::LogWarning("Weapon 2 has null sprites. This weapon will be skipped.");
        Engine::Debug::LogError("Progress could not be saved: no room");
        // A summary passes the warning threshold and carries no level prefix.
        Engine::Debug::LogSummary("Stopped after 2 frames.");
    }
    Engine::Debug::Log("after the file closed");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console,
              "[warning] Weapon 2 has null sprites. This weapon will be skipped.\n"
              "[error] Progress could not be saved: no room\n"
              "Stopped after 2 frames.\n");
    EXPECT_EQ(Read(file),
              "Removet\n"
              "[warning] Weapon 2 has null sprites. This weapon will be skipped.\n"
              "[error] Progress could not be saved: no room\n"
              "Stopped after 2 frames.\n");
}

// The previous run's log is kept once; a log past its limit starts over the same way, so the
// folder never holds much more than two limits of log however long the game runs.
TEST_F(LogFileTest, ARunKeepsThePreviousLogAndALongRunCannotGrowWithoutBound) {
    const fs::path file = folder / "shooter.log";
    const fs::path previous = Engine::LogFile::PreviousPath(file);
    EXPECT_EQ(previous.filename(), "shooter.log.1");
    Engine::ScopedLogCapture quiet;
    {
        Engine::LogFile log;
        ASSERT_TRUE(log.Open(file));
        Engine::Debug::Log("first run");
    }
    {
        // Opening the same path again moves the first run's text to the previous file and starts
        // an empty one.
        Engine::LogFile log;
        ASSERT_TRUE(log.Open(file));
        Engine::Debug::Log("second run");
    }
    EXPECT_EQ(Read(previous), "first run\n");
    EXPECT_EQ(Read(file), "second run\n");

    constexpr std::uintmax_t kLimit = 1000;
    Engine::LogFile log;
    ASSERT_TRUE(log.Open(file, kLimit));
    const std::string line(99, 'x');  // 100 bytes with its line break
    // At 100 bytes a line, ten lines fill the 1000-byte limit, so these 100000 bytes force the log
    // to start over many times.
    for (int i = 0; i < 1000; ++i) Engine::Debug::Log(line);
    Engine::Debug::Log("last");
    // The log is still open here, so sizes and text are checked as they stand on disk without a
    // close.
    EXPECT_LE(fs::file_size(file), kLimit);
    EXPECT_LE(fs::file_size(previous), kLimit);
    EXPECT_EQ(Read(file).substr(Read(file).size() - 5), "last\n") << "the newest lines are kept";
}

TEST_F(LogFileTest, ALogThatCannotBeMadeSaysWhy) {
    // A regular file sits where a folder is needed, so no log can be created beneath it, whatever
    // the user's permissions.
    ASSERT_TRUE(Engine::FileSystem::WriteFileAtomic(folder / "blocker", "a file"));
    Engine::LogFile log;
    std::string error;
    EXPECT_FALSE(log.Open(folder / "blocker" / "shooter.log", Engine::LogFile::kDefaultMaxBytes, &error));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

}  // namespace
