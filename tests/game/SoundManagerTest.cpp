/*
 * Drives the sound manager singleton and judges it by what the audio system recorded and by the
 * music source's state. The fixture puts a scene named Level in place before each test, so the
 * manager works with no main menu alive. Effects are counted as one-shot plays, music as plain
 * plays, which keeps the two apart in the checks.
 */
#include <gtest/gtest.h>

#include "game/gameplay/SoundManager.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

class SoundManagerTest : public GameTest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Level"));
    }
    // Counts the one-shots of every clip, so an unwanted effect shows up whatever its name.
    static std::size_t Effects() {
        return Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot);
    }
};

TEST_F(SoundManagerTest, EffectsPlayByIndexOrNameOnlyWhileAllowed) {
    auto& sounds = Ob_Lark::SoundManager::instance();
    EXPECT_EQ(&Ob_Lark::SoundManager::instance(), &sounds) << "one manager";
    ASSERT_GE(sounds.GetSounds()->Sounds.size(), 2u);
    sounds.PlayeWithIndex(0);
    EXPECT_EQ(Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot, "Coin"), 1u);
    sounds.PlayeWithName("click");
    EXPECT_EQ(Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot, "Click"), 1u);
    sounds.PlayeWithIndex(99);
    sounds.PlayeWithIndex(-1);
    // Names are matched by exact case: "click" played the clip Click above, while "Click" finds
    // nothing.
    sounds.PlayeWithName("Click");
    EXPECT_EQ(Effects(), 2u) << "unknown indices and names play nothing";

    sounds.CanPlaySound = false;
    sounds.PlayeWithIndex(0);
    sounds.PlayeWithName("coin");
    EXPECT_EQ(Effects(), 2u);
    EXPECT_EQ(Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::Play, "Music"), 1u);
}

TEST_F(SoundManagerTest, OutsideTheMenuTheMusicStartsOffAndTheManagerSurvivesLoads) {
    // The stored 1 does not switch the music on by itself: it is still off after the first frame,
    // until MusicControlle turns it on.
    Engine::PlayerPrefs::SetInt(SaveKeys::musicKey, 1);
    auto& sounds = Ob_Lark::SoundManager::instance();
    Frame();
    EXPECT_FALSE(sounds.IsMusicOn()) << "no main menu alive";
    EXPECT_TRUE(sounds.MusicControlle());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::musicKey, -1), 1);

    Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("NextLevel"));
    Frame();
    EXPECT_EQ(Ob_Lark::SoundManager::Find(), &sounds);
    EXPECT_TRUE(sounds.IsMusicOn());
    ASSERT_NE(sounds.GetMusicSource(), nullptr);
    EXPECT_TRUE(sounds.GetMusicSource()->GetLoop());
    EXPECT_FLOAT_EQ(sounds.GetMusicSource()->GetVolume(), 0.5f);
}

}  // namespace
