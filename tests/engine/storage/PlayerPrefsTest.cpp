/*
 * Checks that preferences reach the disk, survive crashes and recover from damaged files.
 * PlayerPrefs is static state kept in memory and backed by one file under the persistent data
 * path, which the fixture points at a fresh folder. Tests therefore change values, call Save, then
 * Reload to drop the memory copy and see what the file really holds. Forked children stand in for
 * other runs of the game, and a log capture shows what the player would be told about a repair.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SavedFiles.h"

namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The data path is set for each test, after its folder exists, because PlayerPrefs itself is
    // shared by all tests in the process.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        Engine::PersistentData::SetPersistentDataPath(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    static std::string Read(const fs::path& file) {
        std::string text;
        EXPECT_TRUE(Engine::FileSystem::ReadFile(file, text));
        return text;
    }

    fs::path folder;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartOfTheProcess) {
    // The child inherits the data path, so both processes use the same file while their memory is
    // separate.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another process writes and exits without any clean-up of ours.
        Engine::PlayerPrefs::SetInt("MonyKey", 250);
        Engine::PlayerPrefs::SetFloat("Volume", 0.75f);
        Engine::PlayerPrefs::SetString("Name", "Scout");
        // The result travels in the exit code, as a failed expectation in the child would not
        // reach the parent. Leaving through _exit skips exit handlers and inherited output
        // buffers, and keeps the child from returning into the fixture, whose TearDown would
        // delete the folder.
        _exit(Engine::PlayerPrefs::Save() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The parent's memory knows nothing of the child's changes; dropping it makes the reads below
    // come from the file.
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
        // Installed in the child alone, so the parent's process gets no extra subscription.
        Engine::PlayerPrefs::InstallAutoSave();
        Engine::PlayerPrefs::SetInt("MonyKey", 321);
        // The write has to be complete when Raise returns, because the next statement ends the
        // process.
        Engine::EngineSystems::FocusChanged().Raise(false);
        ::raise(SIGKILL);  // no frame end, no quit
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Dying by exactly this signal proves that the child got past the focus change and did not
    // crash or exit earlier.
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
    // After a save and a reload, a missing key shows that the deletion was written too, not just
    // applied in memory.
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
    // The switch is static and stays on until it is turned off. The checks in between are EXPECTs,
    // so a failing one still lets the test reach the line that resets it for later tests.
    Engine::FileSystem::SimulateCrashBeforeRename(true);
    Engine::PlayerPrefs::SetInt("MonyKey", 999);
    EXPECT_FALSE(Engine::PlayerPrefs::Save());
    EXPECT_EQ(Read(Engine::PlayerPrefs::FilePath()), before);
    EXPECT_TRUE(Engine::PlayerPrefs::IsDirty()) << "the change waits for the next flush";

    Engine::FileSystem::SimulateCrashBeforeRename(false);
    // Reloading discards the unsaved 999, and the untouched file gives 100 again.
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("MonyKey"), 100);
}

// The player's progress as the game saves it; each case below damages this text in one way.
const std::map<std::string, int> kSaved = {
    {"LevelKey", 3}, {"MaxScoreKey", 240}, {"MonyKey", 250}, {"ScoreKey", 35}, {"WeaponIndex", 2}};

// Changes the first match only. A text that is not found fails the test, so a change of file
// format cannot turn a damage case into a check of the undamaged file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(PlayerPrefsTest, ABadFileKeepsEveryEntryThatCanStillBeRead) {
    for (const auto& [key, value] : kSaved) Engine::PlayerPrefs::SetInt(key, value);
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    const std::string good = Read(Engine::PlayerPrefs::FilePath());

    std::string garbage;
    // 37 shares no factor with 256, so the first 256 steps run through every byte value once,
    // control bytes and zero included.
    for (int i = 0; i < 600; ++i) garbage += static_cast<char>((i * 37) % 256);
    // One kind of damage and its expected outcome. Keys absent from the kept map must be reported
    // as missing afterwards.
    struct Case {
        const char* what;
        std::string text;                 // empty: a folder stands where the file should be
        std::map<std::string, int> kept;  // the entries that survive, with their values
        std::vector<std::string> said;    // in the one warning
        bool setAside;                    // moved away (nothing usable) rather than copied
    };
    const std::map<std::string, int> all = kSaved;
    auto without = [&](std::initializer_list<const char*> lost) {
        std::map<std::string, int> kept = all;
        for (const char* key : lost) kept.erase(key);
        return kept;
    };
    const Case cases[] = {
        {"a number written as text",
         Replaced(good, "\"value\": 250", "\"value\": \"250\""),
         without({"MonyKey"}),
         {"dropped \"MonyKey\" (expected a whole number, found \"250\")", "4 entries were kept"},
         false},
        {"several bad entries",
         Replaced(Replaced(Replaced(good, "\"value\": 250", "\"value\": \"250\""), "\"value\": 35",
                           "\"value\": 99999999999"),
                  "\"value\": 2\n", "\"value\": 2.5\n"),
         [&] {
             auto kept = without({"MonyKey", "WeaponIndex"});
             // 99999999999 is a whole number too large for an int, so the entry is kept at the
             // largest int instead of being dropped.
             kept["ScoreKey"] = 2147483647;
             return kept;
         }(),
         {"dropped \"MonyKey\"", "clamped \"ScoreKey\" (99999999999 to 2147483647)",
          "dropped \"WeaponIndex\" (expected a whole number, found 2.5)"},
         false},
        {"an unknown type and a value below the range",
         Replaced(Replaced(good, "\"value\": 3\n", "\"value\": -1e12\n"),
                  "\"MaxScoreKey\": {\n      \"type\": \"int\"",
                  "\"MaxScoreKey\": {\n      \"type\": \"bool\""),
         [&] {
             auto kept = without({"MaxScoreKey"});
             // The smallest int is written as a subtraction because 2147483648 alone does not fit
             // an int literal.
             kept["LevelKey"] = -2147483647 - 1;
             return kept;
         }(),
         {"clamped \"LevelKey\" (-1e12 to -2147483648)", "dropped \"MaxScoreKey\" (unknown type \"bool\")"},
         false},
        {"a file cut off in an entry",
         good.substr(0, good.find("\"ScoreKey\"") + 20),
         without({"ScoreKey", "WeaponIndex"}),
         {"the file ends early", "(\"ScoreKey\" is lost)"},
         false},
        {"damaged text in the middle",
         Replaced(good, "\"value\": 250", "\"value\": 2\x01\x7f%$"),
         without({"MonyKey"}),
         {"damaged text at line 14", "(\"MonyKey\" is lost)", "4 entries were kept"},
         false},
        {"a number no type can hold",
         Replaced(good, "\"value\": 250", "\"value\": 1e400"),
         without({"MonyKey"}),
         {"damaged text at line 14", "(\"MonyKey\" is lost)"},
         false},
        {"binary garbage", garbage, {}, {"could not be read (it holds binary data, not text)"}, true},
        {"another document", "[1, 2, 3]", {}, {"could not be read (expected {\"version\": 1"}, true},
        {"a folder in the file's place", "", {}, {"could not be read (the file cannot be read)"}, true},
    };
    const fs::path file = Engine::PlayerPrefs::FilePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty folder; a file set aside by the previous case would upset
        // the count of one below.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.text.empty()) {
            // A folder that is not empty takes the file's name, so it can be neither read nor
            // simply overwritten as a file.
            fs::create_directories(file / "inside");
        } else {
            // The temporary stream closes at the end of the statement, so the whole text is on
            // disk before the reload. Binary mode keeps the bytes unchanged.
            std::ofstream(file, std::ios::binary) << c.text;
        }
        Engine::PlayerPrefs::Reload();
        // The capture starts after Reload and still has to receive the warning: the file is read
        // at the first access, which is HasKey below.
        Engine::ScopedLogCapture capture;
        for (const auto& [key, value] : all) {
            const auto kept = c.kept.find(key);
            EXPECT_EQ(Engine::PlayerPrefs::HasKey(key), kept != c.kept.end()) << key;
            if (kept != c.kept.end()) {
                // No expected value is -1, so an entry that was lost cannot pass by returning the
                // default.
                EXPECT_EQ(Engine::PlayerPrefs::GetInt(key, -1), kept->second) << key;
            }
        }
        // Five keys are looked up, yet the damage is reported once, with all its details in a
        // single entry.
        ASSERT_EQ(capture.entries.size(), 1u) << "one line says what happened";
        EXPECT_EQ(capture.entries[0].level, Engine::LogLevel::Warning);
        for (const std::string& said : c.said) {
            EXPECT_NE(capture.entries[0].message.find(said), std::string::npos) << capture.entries[0].message;
        }
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
                aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u) << "the original is kept beside the file";
        EXPECT_NE(capture.entries[0].message.find(aside[0].string()), std::string::npos);
        // The empty text marks the folder case, where the item set aside is a folder and has no
        // bytes to compare.
        if (!c.text.empty()) {
            EXPECT_EQ(Read(aside[0]), c.text);
        }
        // Moving leaves the path free; copying leaves the damaged file in place until the next
        // save replaces it.
        EXPECT_EQ(fs::exists(file), !c.setAside);

        // The repaired file is written at the next flush, so the next start reads it cleanly.
        EXPECT_EQ(Engine::PlayerPrefs::IsDirty(), !c.setAside);
        // Gives both kinds of case a change to save, including those where nothing was kept and
        // nothing is dirty.
        Engine::PlayerPrefs::SetInt("Later", 1);
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        Engine::PlayerPrefs::Reload();
        // Clearing after Reload is early enough, as the file is read again at the first GetInt
        // below. That read must be silent.
        capture.Clear();
        for (const auto& [key, value] : c.kept) EXPECT_EQ(Engine::PlayerPrefs::GetInt(key, -1), value) << key;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("Later", -1), 1);
        // The streamed message is evaluated only on failure, when there is at least one entry, so
        // front() is not called on an empty list.
        EXPECT_TRUE(capture.entries.empty()) << capture.entries.front().message;
    }
}

// Limits themselves must pass without clamping: both ends of int, and a float just under the
// largest one, about 3.4028e38.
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
