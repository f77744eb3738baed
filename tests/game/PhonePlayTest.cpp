#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/app/ProjectSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/present/OffscreenMarker.h"
#include "engine/present/TopDownCamera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchInput.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PauseMenu.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/VolumeSettings.h"
#include "game/shared/SaveKeys.h"
#include "game/shared/SettingsKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

/// The shipped levels and menu played as on a phone: fingers, pause, settings, window shapes.
class PhonePlayTest : public GameTest::GameFixture {
protected:
    void StartedGame() override {
        ASSERT_TRUE(Engine::ProjectSettings::Load());
        ASSERT_TRUE(Engine::SceneManager::LoadBuildList());
    }

    void OpenLevel(int index) {
        ASSERT_TRUE(Engine::SceneManager::LoadSceneImmediate(index));
        Frame();
    }
    static Engine::Transform& Hero() {
        std::vector<PlayerManager*> found;
        Engine::SceneManager::GetActiveScene().FindObjectsOfType(found);
        EXPECT_FALSE(found.empty());
        return found.front()->GetTransform();
    }
    Engine::Rect ScreenRectOf(const std::string& name) {
        return Object(name).GetComponent<Engine::RectTransform>()->GetScreenRect();
    }
    // A step of `--touch` at `frame`, touching the middle of `name` on screen.
    Engine::TouchStep TouchAt(int finger, std::int64_t frame, const std::string& name) {
        const Engine::Vector2 at = ScreenRectOf(name).Center();
        return Touch(std::to_string(finger) + "@" + std::to_string(frame) + ":" +
                     std::to_string(at.x / static_cast<float>(Engine::Screen::GetWidth())) + "," +
                     std::to_string(1.0f - at.y / static_cast<float>(Engine::Screen::GetHeight())));
    }
    static Engine::TouchStep Touch(const std::string& text) {
        Engine::TouchStep step;
        std::string error;
        EXPECT_TRUE(Engine::TouchScript::Parse(text, step, error)) << error;
        return step;
    }
};

// One thumb walks the hero with the floating stick while another finger presses the pause button:
// the game stops there with the stick still held, and goes on walking once resumed.
TEST_F(PhonePlayTest, AThumbOnTheStickWalksWhileASecondFingerPausesAndResumes) {
    OpenLevel(1);
    const std::int64_t now = Engine::Time::GetFrameCount();
    const Engine::Vector3 start = Hero().GetPosition();
    Engine::TouchScript::Install({Touch("1@" + std::to_string(now + 1) + ":0.5,0.86"),
                                  Touch("1@" + std::to_string(now + 2) + ":0.5,0.76"),  // a thumb's push up
                                  TouchAt(2, now + 60, "PauseButton"),
                                  Touch("2@" + std::to_string(now + 61) + ":up")});
    Frames(60);
    const Engine::Vector3 walked = Hero().GetPosition();
    EXPECT_GT(walked.z - start.z, 3.0f) << "about a second at nearly full speed up the screen";
    EXPECT_NEAR(walked.x, start.x, 0.3f);

    Frames(2);
    const auto& pause = Get<PauseMenu>();
    ASSERT_TRUE(pause.IsPaused());
    EXPECT_TRUE(Object("UI/PausePanel").IsActiveSelf());
    const auto& stick = Get<Engine::Joystick>();
    EXPECT_EQ(stick.GetHoldingPointer(), Engine::TouchInput::PointerOf(1))
        << "the thumb still holds the stick";
    const float pausedAt = Engine::Time::GetTime();
    const Engine::Vector3 heldAt = Hero().GetPosition();
    Frames(60);
    EXPECT_EQ(Engine::Time::GetTime(), pausedAt) << "the game clock stands";
    EXPECT_NEAR((Hero().GetPosition() - heldAt).Magnitude(), 0.0f, 1e-4f);

    // The second finger taps resume on the panel; the thumb lets go 40 frames later.
    const std::int64_t then = Engine::Time::GetFrameCount();
    Engine::TouchScript::Install({TouchAt(2, then + 1, "ResumeButton"),
                                  Touch("2@" + std::to_string(then + 2) + ":up"),
                                  Touch("1@" + std::to_string(then + 40) + ":up")});
    Frames(10);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_GT(Engine::Time::GetTime(), pausedAt);
    Frames(30);
    EXPECT_GT(Hero().GetPosition().z - heldAt.z, 1.5f) << "the thumb still pushes: the walk goes on";
    Frames(10);
    EXPECT_FALSE(stick.IsDragging());
}

// A phone app sent to the background pauses; the Escape (back) key pauses and resumes; a level
// whose end panel is up does not pause, and its pause button goes.
TEST_F(PhonePlayTest, LosingTheFocusOrTheBackKeyPausesOnlyALevelInPlay) {
    OpenLevel(1);
    auto& pause = Get<PauseMenu>();
    Engine::EngineSystems::FocusChanged().Raise(false);
    EXPECT_TRUE(pause.IsPaused());
    EXPECT_EQ(Engine::Time::GetTimeScale(), 0.0f);
    Engine::EngineSystems::FocusChanged().Raise(true);
    EXPECT_TRUE(pause.IsPaused()) << "back in front, the game waits for the player";
    Engine::UIInput::KeyDown(Engine::Key::Escape);
    Frame();
    Engine::UIInput::KeyUp(Engine::Key::Escape);
    Frame();
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);

    GameManager::instance()->GameOver();
    Frame();
    EXPECT_FALSE(Object("UI/TopBar").GetTransform().Find("PauseButton")->GetGameObject().IsActiveSelf());
    Engine::EngineSystems::FocusChanged().Raise(false);
    EXPECT_FALSE(pause.IsPaused());

    // Leaving for the menu from a pause gives the clock back.
    GameManager::instance()->RestartUi();
    pause.Pause();
    pause.BackToMenu();
    Frame();
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneIndex(), 0);
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);
}

// The volumes set in the menu's settings are kept under the game's own keys, come back after a
// restart and are what the level's pause panel shows.
TEST_F(PhonePlayTest, VolumeSettingsSurviveARestart) {
    OpenMenu();
    ASSERT_TRUE(Object("SettingsButton").GetComponent<Engine::Button>()->Press());
    Frame();
    // A drag to 30 % of the music slider's width.
    const Engine::Rect slider = ScreenRectOf("MenuCanvas/SettingsPanel/SettingsBox/MusicVolume/Slider");
    Engine::UIInput::PointerDown({slider.x + slider.width * 0.3f, slider.Center().y});
    Engine::UIInput::PointerUp({slider.x + slider.width * 0.3f, slider.Center().y});
    EXPECT_EQ(Label("MenuCanvas/SettingsPanel/SettingsBox/MusicVolume/Value"), "30%");
    EXPECT_FLOAT_EQ(Engine::AudioSystem::GetGroupVolume(Engine::AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(Engine::AudioSystem::GetGroupVolume(Engine::AudioGroup::Effects), 1.0f);

    Restart();
    Engine::AudioSystem::SetGroupVolume(Engine::AudioGroup::Music, 1.0f);  // a new process's mixer
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SettingsKeys::MusicVolume, -1), 30);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(SettingsKeys::EffectsVolume));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(SaveKeys::musicKey)) << "the switch's key is untouched";
    OpenMenu();
    EXPECT_FLOAT_EQ(Engine::AudioSystem::GetGroupVolume(Engine::AudioGroup::Music), 0.3f);
    ASSERT_TRUE(Object("SettingsButton").GetComponent<Engine::Button>()->Press());
    Frame();
    EXPECT_FLOAT_EQ(Get<Engine::Slider>().GetValue(), 30.0f);

    OpenLevel(1);
    Get<PauseMenu>().Pause();
    Frame();
    EXPECT_EQ(Label("UI/PausePanel/Panel/MusicVolume/Value"), "30%");
    EXPECT_EQ(Label("UI/PausePanel/Panel/EffectsVolume/Value"), "100%");
}

// The last enemy down: wherever the hero is, a banner says the door is open for three seconds and
// the door's arrow is switched on for good.
TEST_F(PhonePlayTest, TheDoorsOpeningIsAnnouncedWhereverTheHeroStands) {
    OpenLevel(1);
    GameManager& level = *GameManager::instance();
    const auto* marker = level.Door->GetComponent<Engine::OffscreenMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->IsEnabled());
    EXPECT_FALSE(Engine::SceneManager::Find("DoorBanner"));
    const std::vector<Engine::Handle<EnemyAI>> enemies = level.All_Enemys;
    for (const auto& enemy : enemies) level.RemoveEnemy(enemy.Get());
    ASSERT_TRUE(level.IsDoorOpen());
    Frame();
    EXPECT_TRUE(Engine::SceneManager::Find("DoorBanner"));
    EXPECT_TRUE(marker->IsEnabled());
    Frames(3 * 60 + 2);
    EXPECT_FALSE(Engine::SceneManager::Find("DoorBanner"));
    EXPECT_TRUE(marker->IsEnabled());
}

struct WindowShape {
    const char* name;
    int width;
    int height;
};

class PhoneWindowShape : public PhonePlayTest, public ::testing::WithParamInterface<WindowShape> {};

// The widest arena, at the start and by the door, in a tall phone, the portrait default and a
// phone on its side: the hero is never under the stick's area or the top bar, the arena's whole
// width is in view, and at the start its bottom wall is clear of the stick's area.
TEST_P(PhoneWindowShape, TheCameraKeepsTheHeroClearOfTheStickAndShowsTheWholeWidth) {
    const WindowShape& shape = GetParam();
    Engine::Screen::SetSize(shape.width, shape.height);
    OpenLevel(5);
    const GameManager& level = *GameManager::instance();
    const Engine::Vector3 door = level.Door->GetTransform().GetPosition();
    const Engine::Rect stick = ScreenRectOf("UI/Joystick");
    const Engine::Rect bar = ScreenRectOf("UI/TopBar");
    const Engine::Rect frame = ScreenRectOf("UI/ArenaFrame");
    for (const bool atDoor : {false, true}) {
        SCOPED_TRACE(atDoor ? "by the door" : "at the start");
        if (atDoor) Hero().SetPosition({door.x, 0.0f, door.z - 1.5f});
        Frames(90);  // the camera eases after a jump
        const Engine::TopDownView view = Engine::TopDownCamera::GetMainView();
        const Engine::Vector2 hero = view.WorldToScreen(Hero().GetPosition());
        EXPECT_TRUE(frame.Contains(hero)) << hero.x << ", " << hero.y;
        EXPECT_FALSE(stick.Contains(hero));
        EXPECT_FALSE(bar.Contains(hero));
        // The arena is 32 wide: both side walls on screen, inside the frame.
        EXPECT_GE(view.WorldToScreen({-16, 0, 0}).x, frame.x - 0.5f);
        EXPECT_LE(view.WorldToScreen({16, 0, 0}).x, frame.x + frame.width + 0.5f);
        if (!atDoor) {
            EXPECT_GE(view.WorldToScreen({0, 0, -26}).y, frame.y - 0.5f);
        }
    }
    // The level's UI is laid out for the shape: the stick's area lies below the frame on a phone
    // held upright and beside it on one held sideways.
    if (shape.width > shape.height) {
        EXPECT_LE(stick.x + stick.width, frame.x + 0.5f);
    } else {
        EXPECT_LE(stick.y + stick.height, frame.y + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Phone, PhoneWindowShape,
                         ::testing::Values(WindowShape{"Portrait540x960", 540, 960},
                                           WindowShape{"TallPhone1080x2400", 1080, 2400},
                                           WindowShape{"Landscape960x540", 960, 540}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
