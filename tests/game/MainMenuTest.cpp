/*
 * Drives the main menu by its buttons and checks what it shows, stores, logs and loads. OpenMenu()
 * from the shared fixture brings the menu up, so stored values a test wants it to read are written
 * before that call. Presses then act on the named buttons, and frames are run where a scene load
 * or a panel slide must finish. The last test uses a bare scene instead, to see how the manager
 * behaves with none of its references assigned.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/SoundManager.h"
#include "game/progression/MainMenuManager.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

class MainMenuTest : public GameTest::GameFixture {
protected:
    // A missing button ends this helper but not the calling test, since an ASSERT only returns
    // from the function it stands in. The second check fails when the button does not accept the
    // press.
    void Press(const std::string& button) {
        auto* component = Object(button).GetComponent<Engine::Button>();
        ASSERT_NE(component, nullptr) << button;
        EXPECT_TRUE(component->Press()) << button;
    }
};

TEST_F(MainMenuTest, AFreshInstallShowsAndStoresTheStartingValues) {
    OpenMenu();
    EXPECT_EQ(Label("Coins"), "+80");
    EXPECT_EQ(Label("Score"), "0");
    EXPECT_EQ(Label("MaxScore"), "200");
    EXPECT_EQ(Label("Level"), "1");
    // The fallback of -1 tells a key that was never written from a stored 80: the defaults must be
    // saved, not just displayed.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::MonyKey, -1), 80)
        << "the levels read what the menu shows";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "MainMenuManager components validated successfully."));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Sound Manager is initialize"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // Opening the menu is enough to create both store files; no store has to be opened first.
    EXPECT_TRUE(GameTest::fs::exists(WeaponFile()));
    EXPECT_TRUE(GameTest::fs::exists(CharacterFile()));
}

TEST_F(MainMenuTest, PlayLoadsTheStoredLevelSceneOrFallsBackToTheMenu) {
    struct Case {
        int stored;
        int loaded;
        bool warned;
    };
    // Five scenes make 0 to 4 valid. Both 7 and -1 fall back to scene 0 with a warning, while a
    // stored 0 loads the same scene without one, so the warning is what tells the cases apart.
    for (const Case c : {Case{7, 0, true}, Case{-1, 0, true}, Case{0, 0, false}, Case{3, 3, false}}) {
        SCOPED_TRACE(c.stored);
        Engine::PlayerPrefs::SetInt(SaveKeys::PlayerLevelGet, c.stored);
        OpenMenu();
        Engine::SceneManager::SetBuildList(std::vector<std::string>(5, "Scenes/MainMenu.scene.json"));
        // Cleared after the menu has opened, so a warning found below comes from this press and
        // not from an earlier round.
        log.Clear();
        Press("PlayButton");
        Frame();
        EXPECT_EQ(Engine::SceneManager::GetActiveSceneIndex(), c.loaded);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "Invalid scene index: " + std::to_string(c.stored) +
                                                              ". Loading scene 0 instead."),
                  c.warned);
    }
}

TEST_F(MainMenuTest, TheMusicButtonTogglesTheMusicIconAndStoredSwitch) {
    OpenMenu();
    // This reference is used only up to the restart; after it the test asks for the instance
    // again.
    auto& music = Ob_Lark::SoundManager::instance();
    ASSERT_TRUE(music.IsMusicOn());
    auto* icon = Object("MusicButton").GetComponent<Engine::Image>();
    Press("MusicButton");
    EXPECT_FALSE(music.IsMusicOn());
    // The switch is stored as 0 or 1 at the press itself, and the icon changes with it.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::musicKey, -1), 0);
    EXPECT_EQ(icon->GetSprite()->GetPath(), "Pictures/MusicOff.png");
    Press("MusicButton");
    EXPECT_TRUE(music.IsMusicOn());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::musicKey, -1), 1);
    EXPECT_EQ(icon->GetSprite()->GetPath(), "Pictures/MusicOn.png");

    // The switch holds across a restart: the manager starts with the music off.
    Press("MusicButton");
    Restart();
    OpenMenu();
    EXPECT_FALSE(Ob_Lark::SoundManager::instance().IsMusicOn());
}

TEST_F(MainMenuTest, AStoreButtonClosesTheOpenPanelWhicheverStoreItShows) {
    OpenMenu();
    Press("CharacterStoreButton");
    Frames(60);
    auto& panel = *Object("MenuCanvas/StorePanel").GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(panel.GetAnchoredPosition().y, 0.0f);
    EXPECT_EQ(Label("StoreTitle"), "Characters");
    ASSERT_NE(Engine::SceneManager::Find("CharacterStore"), nullptr);

    Press("WeaponStoreButton");
    // Checked before the slide is over: the title follows the button pressed, although the panel
    // is on its way out.
    EXPECT_EQ(Label("StoreTitle"), "Weapons") << "the title changes even though the press closes";
    Frames(60);
    // Closing moves the panel down to -891 and then deactivates it, so the object still exists and
    // the reference stays usable.
    EXPECT_FLOAT_EQ(panel.GetAnchoredPosition().y, -891.0f);
    EXPECT_FALSE(panel.GetGameObject().IsActiveSelf());
    EXPECT_EQ(Engine::SceneManager::Find("WeaponStore"), nullptr);
    EXPECT_EQ(Engine::SceneManager::Find("CharacterStore"), nullptr);

    Press("SettingsButton");
    EXPECT_NE(Engine::SceneManager::Find("SettingsPanel"), nullptr);
    Press("CloseSettingsButton");
    EXPECT_EQ(Engine::SceneManager::Find("SettingsPanel"), nullptr);
    // Four presses were made: two store buttons, settings and its close button.
    EXPECT_EQ(Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot, "Click"), 4u)
        << "every menu button clicks";
}

TEST_F(MainMenuTest, AMenuWithoutItsEditorReferencesReportsThemAndSkipsWhatNeedsThem) {
    Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Bare"));
    auto& menu =
        Engine::SceneManager::GetActiveScene().CreateGameObject("Menu").AddComponent<MainMenuManager>();
    // Nine missing references in the order they are checked, then one summary line, making ten
    // errors.
    const char* expected[] = {
        "Monytext is not assigned!",
        "MaxScore is not assigned!",
        "ScoreText is not assigned!",
        "Leveltext is not assigned!",
        "Storeobject is not assigned!",
        "WeaponStore is not assigned!",
        "CharacterStore is not assigned!",
        "MusicIcon is not assigned!",
        "MusicImages array is not properly configured! Need at least 2 sprites.",
        "MainMenuManager has missing component assignments! Please check the Inspector."};
    // A fatal check, because the loop below indexes the log by the same count and would read past
    // its end if entries were missing.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(log.entries[i].message, expected[i]);

    Frame();
    EXPECT_EQ(menu.MonyPlayer, 80);
    // The starting 80 coins are held in the field, but are written to the store only when there is
    // a label to show them.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(SaveKeys::MonyKey)) << "no coin label, nothing stored";
    menu.openWeaponStore(nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Required UI elements are null in openWeaponStore!"));
    // The references are tested before the switch is touched, so a menu without them warns and
    // leaves the music on.
    menu.MusicControlle();
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Required components for music control are missing!"));
    EXPECT_TRUE(Ob_Lark::SoundManager::instance().IsMusicOn()) << "the music was not toggled";
}

}  // namespace
