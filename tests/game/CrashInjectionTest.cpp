/*
 * Runs save writes in forked child processes that kill themselves at a chosen step, then checks in
 * the parent what is left on disk. The child installs a hook that the write calls as it goes; the
 * parent waits for the child, then reads the catalogue file or reloads the preferences. Only the
 * file system carries results across, because the child's changes to memory die with it. One test
 * compares the content after a kill at each listed step, the other checks which leftover temporary
 * files the next load removes.
 */
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/progression/JsonHelper.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/WeaponsData.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Engine::AtomicWriteStep;

AtomicWriteStep killAt = AtomicWriteStep::TemporaryCreated;

// SIGKILL cannot be caught, so no destructor, buffer flush or exit handler runs and the files stay
// as they were at that step.
void KillHere(AtomicWriteStep step) {
    if (step == killAt) ::raise(SIGKILL);
}

constexpr AtomicWriteStep kSteps[] = {AtomicWriteStep::TemporaryCreated, AtomicWriteStep::HalfWritten,
                                      AtomicWriteStep::Written,          AtomicWriteStep::Flushed,
                                      AtomicWriteStep::Renamed,          AtomicWriteStep::FolderFlushed};

// The new content takes the final name at the rename, so these two steps must show the new file
// and the four before it the old one.
bool KilledAfterTheRename(AtomicWriteStep step) {
    return step == AtomicWriteStep::Renamed || step == AtomicWriteStep::FolderFlushed;
}

std::vector<WeaponsData> CatalogueWithPrice(int price) {
    WeaponsData weapon;
    weapon.price = price;
    weapon.WeaponDamage = 10;
    return std::vector<WeaponsData>(4, weapon);
}

// Runs `write` in a child process killed at `step`; returns whether the child died there.
template <class Write>
bool KilledWhile(AtomicWriteStep step, Write write) {
    const pid_t child = ::fork();
    if (child == 0) {
        killAt = step;
        Engine::FileSystem::SetAtomicWriteHook(&KillHere);
        write();
        // Reached only if the write never reported `step`; the normal exit then makes KilledWhile
        // return false. `_exit` skips the exit handlers copied from the test process.
        _exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class CrashInjectionTest : public GameTest::GameFixture {};

TEST_F(CrashInjectionTest, AKilledWriteLeavesTheOldOrTheNewFileNeverATornOne) {
    int trials = 0, oldContent = 0, newContent = 0;

    const std::string oldCatalogue = JsonHelper::ToJson(CatalogueWithPrice(1));
    const std::string newCatalogue = JsonHelper::ToJson(CatalogueWithPrice(2));
    for (AtomicWriteStep step : kSteps) {
        // Puts the old content back, since a kill at Renamed leaves price 2 in the file for the
        // next round.
        SaveSystem::SaveArray(CatalogueWithPrice(1), SaveKeys::SaveWeaponData);
        ASSERT_TRUE(KilledWhile(
            step, [] { SaveSystem::SaveArray(CatalogueWithPrice(2), SaveKeys::SaveWeaponData); }));
        ++trials;
        const std::string after = ReadText(WeaponFile());
        EXPECT_EQ(after, KilledAfterTheRename(step) ? newCatalogue : oldCatalogue) << static_cast<int>(step);
        oldContent += after == oldCatalogue;
        newContent += after == newCatalogue;
    }

    for (AtomicWriteStep step : kSteps) {
        Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 1);
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        ASSERT_TRUE(KilledWhile(step, [] {
            Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 2);
            (void)Engine::PlayerPrefs::Save();
        }));
        ++trials;
        // The parent still holds 1 in memory, as the 2 was set in the child; without the reload
        // this would not test the file.
        Engine::PlayerPrefs::Reload();
        const int coins = Engine::PlayerPrefs::GetInt(SaveKeys::MonyKey, -1);
        EXPECT_EQ(coins, KilledAfterTheRename(step) ? 2 : 1) << static_cast<int>(step);
        oldContent += coins == 1;
        newContent += coins == 2;
    }
    EXPECT_TRUE(KeptAside("prefs.json").empty()) << "no torn preferences file was ever found";
    // Six steps for each of two files make 12 trials: 4 + 4 old and 2 + 2 new when the
    // expectations above hold.
    EXPECT_EQ(oldContent + newContent, trials);
    std::printf("crash trials: %d, old content kept: %d, new content whole: %d, torn or empty: %d\n", trials,
                oldContent, newContent, trials - oldContent - newContent);
}

// Saves killed half-way leave their temporary files; the next start removes those and only those.
TEST_F(CrashInjectionTest, TheNextStartRemovesTheTemporaryFilesOfKilledSavesAndNothingElse) {
    SaveSystem::SaveArray(CatalogueWithPrice(1), SaveKeys::SaveWeaponData);
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 1);
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    // Both steps come before the rename, so each round leaves one temporary file per save; two
    // rounds give the 2 expected for each.
    for (int kill = 0; kill < 2; ++kill) {
        ASSERT_TRUE(KilledWhile(AtomicWriteStep::HalfWritten, [] {
            SaveSystem::SaveArray(CatalogueWithPrice(2), SaveKeys::SaveWeaponData);
        }));
        ASSERT_TRUE(KilledWhile(AtomicWriteStep::Written, [] {
            Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 2);
            (void)Engine::PlayerPrefs::Save();
        }));
    }
    ASSERT_EQ(KeptAside(".filesSaveWeaponData.json.tmp-").size(), 2u);
    ASSERT_EQ(KeptAside(".prefs.json.tmp-").size(), 2u);

    // Names close to ours that a save of ours never makes, and things that are not files.
    const char* others[] = {".prefs.json.tmp-abc",
                            ".prefs.json.tmp-ABCDEFG",
                            "prefs.json.tmp-ABC123",
                            ".other.json.tmp-ABC123",
                            ".filesSaveWeaponData.json.tmp-AB_123",
                            ".prefs.json.tmp-ABC12 "};
    for (const char* name : others) WriteText(folder / name, "someone else's");
    // This directory and the link below have a suffix of six letters and digits, so their kind,
    // not their name, must keep them.
    GameTest::fs::create_directory(folder / ".prefs.json.tmp-DIR123");
    GameTest::fs::create_symlink(folder / "prefs.json", folder / ".prefs.json.tmp-LNK123");

    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::MonyKey, -1), 1) << "the old content";
    EXPECT_EQ(SaveSystem::LoadList<WeaponsData>(SaveKeys::SaveWeaponData, {}).at(0).price, 1);

    std::vector<std::string> left;
    for (const auto& entry : GameTest::fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) left.push_back(name);
    }
    // Directory iteration has no fixed order, so both lists are sorted before they are compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected(std::begin(others), std::end(others));
    expected.push_back(".prefs.json.tmp-DIR123");
    expected.push_back(".prefs.json.tmp-LNK123");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(log.Contains(
        Engine::LogLevel::Info,
        "Removed 2 temporary file(s) of an interrupted save of " + Engine::PlayerPrefs::FilePath()));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info,
                     "Removed 2 temporary file(s) of an interrupted save of " + WeaponFile().string()));
}

}  // namespace
