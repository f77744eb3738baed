/*
 * Checks that a progress reset returns the saved data to its first-run state, and that the menu
 * keeps working when nothing can be written. The tests change preferences and the weapon
 * catalogue, then compare files, log lines and the coin label. Preferences must be set before
 * OpenMenu, because the menu shows what it finds then.
 */
#include <gtest/gtest.h>

#include "game/progression/ProgressReset.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/WeaponsData.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

class ProgressResetTest : public GameTest::GameFixture {};

TEST_F(ProgressResetTest, ResettingBringsBackTheFreshInstall) {
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 500);
    OpenMenu();
    // Taken before the purchase below, so it is the catalogue as the first opening of the menu
    // left it.
    const std::string freshCatalogue = ReadText(WeaponFile());
    Engine::PlayerPrefs::SetInt(SaveKeys::LevelKey, 4);
    Engine::PlayerPrefs::SetInt(SaveKeys::WeaponIndex, 1);
    auto bought = SaveSystem::LoadList<WeaponsData>(SaveKeys::SaveWeaponData, {});
    bought[1].is_Puy = true;
    bought[1].price = 0;
    SaveSystem::SaveArray(bought, SaveKeys::SaveWeaponData);
    Engine::SceneManager::Shutdown();

    log.Clear();
    ASSERT_TRUE(ProgressReset::Run());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Resetting corrupted weapon and character data..."));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "Data reset complete. Please reassign sprites in the Inspector."));
    EXPECT_EQ(ReadText(WeaponFile()), freshCatalogue);
    // Reads the preferences from disk again, so the keys must be gone from the file and not just
    // from memory.
    Engine::PlayerPrefs::Reload();
    for (const char* key : {SaveKeys::MonyKey, SaveKeys::LevelKey, SaveKeys::WeaponIndex}) {
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(key)) << key;
    }

    OpenMenu();
    EXPECT_EQ(Label("Coins"), "+80");
}

TEST_F(ProgressResetTest, AFolderThatTakesNoFilesIsReportedOnceAndTheMenuKeepsWorking) {
    // A plain file cannot contain a folder, so creating blocker/data fails.
    WriteText(folder / "blocker", "a file where the data folder should be");
    Engine::PersistentData::SetPersistentDataPath(folder / "blocker" / "data");
    Engine::PlayerPrefs::Reload();
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 500);
    OpenMenu();
    Frames(10);
    EXPECT_EQ(Label("Coins"), "+500");
    EXPECT_FALSE(Engine::PlayerPrefs::Save());
    // The second try fails like the first, yet the error count below stays at one.
    EXPECT_FALSE(Engine::PlayerPrefs::Save());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "one error for the outage, not one per file or try";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Progress could not be saved: "));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Also not saved: ")) << "the other files, as detail";
}

}  // namespace
