#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        Engine::PersistentData::SetPersistentDataPath(folder);
        Engine::PlayerPrefs::Reload();
    }
    void TearDown() override {
        Engine::FileSystem::SimulateCrashBeforeRename(false);
        Engine::PlayerPrefs::Reload();
        fs::remove_all(folder);
    }
    static std::string Read(const fs::path& file) {
        std::string text;
        EXPECT_TRUE(Engine::FileSystem::ReadFile(file, text));
        return text;
    }

    fs::path folder;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartOfTheProcess) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another process writes and exits without any clean-up of ours.
        Engine::PlayerPrefs::SetInt("MonyKey", 250);
        Engine::PlayerPrefs::SetFloat("Volume", 0.75f);
        Engine::PlayerPrefs::SetString("Name", "Scout");
        _exit(Engine::PlayerPrefs::Save() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("MonyKey"), 250);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Name"), "Scout");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Missing", 7), 7);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Name", 3), 3) << "a text read as an integer gives the default";
}

// A phone sends an app to the background and may end it there without another word: what the
// player did must be on disk the moment the focus goes, not at the end of the frame.
TEST_F(PlayerPrefsTest, LosingTheFocusWritesWhatChangedBeforeTheAppCanBeKilled) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Engine::PlayerPrefs::InstallAutoSave();
        Engine::PlayerPrefs::SetInt("MonyKey", 321);
        Engine::EngineSystems::FocusChanged().Raise(false);
        ::raise(SIGKILL);  // no frame end, no quit
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("MonyKey"), 321);
}

TEST_F(PlayerPrefsTest, DeleteAndHasKey) {
    Engine::PlayerPrefs::SetInt("a", 1);
    Engine::PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("a"));
    Engine::PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    Engine::PlayerPrefs::Reload();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("a"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("b"), 2);
    Engine::PlayerPrefs::DeleteAll();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, AWriteInterruptedBeforeTheRenameKeepsTheOldContent) {
    Engine::PlayerPrefs::SetInt("MonyKey", 100);
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    const std::string before = Read(Engine::PlayerPrefs::FilePath());

    Engine::ScopedLogCapture capture;
    Engine::FileSystem::SimulateCrashBeforeRename(true);
    Engine::PlayerPrefs::SetInt("MonyKey", 999);
    EXPECT_FALSE(Engine::PlayerPrefs::Save());
    EXPECT_EQ(Read(Engine::PlayerPrefs::FilePath()), before);
    EXPECT_TRUE(Engine::PlayerPrefs::IsDirty()) << "the change waits for the next flush";

    Engine::FileSystem::SimulateCrashBeforeRename(false);
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("MonyKey"), 100);
}

TEST_F(PlayerPrefsTest, ACorruptFileIsMovedAsideAndReported) {
    const fs::path file = Engine::PlayerPrefs::FilePath();
    {
        std::ofstream out(file);
        out << "{\"version\": 1, \"entries\": {\"MonyKey\": ";  // torn by hand
    }
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("MonyKey", -1), -1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "could not be read"));
    EXPECT_FALSE(fs::exists(file));
    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
            ++asideCount;
            EXPECT_EQ(Read(entry.path()), "{\"version\": 1, \"entries\": {\"MonyKey\": ");
        }
    }
    EXPECT_EQ(asideCount, 1);
}

TEST_F(PlayerPrefsTest, EveryKindOfUnreadableFileIsMovedAsideAndTheGameStartsEmpty) {
    struct Case {
        const char* what;
        const char* text;  // null: a folder stands where the file should be
    };
    const Case cases[] = {
        {"a number no type can hold",
         R"({"version": 1, "entries": {"MonyKey": {"type": "int", "value": 1e400}}})"},
        {"an int beyond 32 bits",
         R"({"version": 1, "entries": {"MonyKey": {"type": "int", "value": 18446744073709551615}}})"},
        {"an int below 32 bits",
         R"({"version": 1, "entries": {"MonyKey": {"type": "int", "value": -2147483649}}})"},
        {"a float beyond float",
         R"({"version": 1, "entries": {"MonyKey": {"type": "float", "value": 1e39}}})"},
        {"not an object", "[1, 2, 3]"},
        {"a folder in the file's place", nullptr},
    };
    const fs::path file = Engine::PlayerPrefs::FilePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.text) {
            std::ofstream(file) << c.text;
        } else {
            fs::create_directories(file / "inside");
        }
        Engine::PlayerPrefs::Reload();
        Engine::ScopedLogCapture capture;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("MonyKey", -1), -1);
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "could not be read"));
        EXPECT_FALSE(fs::exists(file)) << "the unreadable file stays in the way";
        int asideCount = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            asideCount += entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0;
        }
        EXPECT_EQ(asideCount, 1);
        // The next save writes a fresh file beside the kept one.
        Engine::PlayerPrefs::SetInt("MonyKey", 7);
        Engine::PlayerPrefs::Save();
        Engine::PlayerPrefs::Reload();
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("MonyKey", -1), 7);
    }
}

TEST_F(PlayerPrefsTest, ValuesAtTheEdgesOfTheirTypesAreKept) {
    std::ofstream(Engine::PlayerPrefs::FilePath())
        << R"({"version": 1, "entries": {"a": {"type": "int", "value": 2147483647},)"
           R"( "b": {"type": "int", "value": -2147483648}, "c": {"type": "float", "value": 3.4e38}}})";
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("a", 0), 2147483647);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("b", 0), -2147483647 - 1);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("c", 0.0f), 3.4e38f);
}

}  // namespace
