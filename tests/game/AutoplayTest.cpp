#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/gameplay/GameManager.h"
#include "game/progression/MainMenuManager.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Engine::PlayerPrefs;

// A small walled yard with the door in the north-east corner. What stands in it is `@CONTENT@`
// (by default two enemies, one behind a crate, so the walk needs the navigation path), the hero
// starts at `@HERO@`; `@DIR@` is the folder of the files, `@MINE@` where a mine may go.
constexpr const char* kYard = R"({"type": "Scene", "name": "Yard", "objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSettings", "agentRadius": 0.4, "agentHeight": 1.8}]},
  {"name": "Floor", "transform": {"position": [0, -0.5, 0]}, "components": [{"type": "BoxCollider", "size": [24, 1, 24]}]},
  {"name": "WallN", "transform": {"position": [0, 1, 12]}, "components": [{"type": "BoxCollider", "size": [24, 2, 1]}]},
  {"name": "WallS", "transform": {"position": [0, 1, -12]}, "components": [{"type": "BoxCollider", "size": [24, 2, 1]}]},
  {"name": "WallE", "transform": {"position": [12, 1, 0]}, "components": [{"type": "BoxCollider", "size": [1, 2, 24]}]},
  {"name": "WallW", "transform": {"position": [-12, 1, 0]}, "components": [{"type": "BoxCollider", "size": [1, 2, 24]}]},
  @MINE@
  {"id": 1, "name": "GameManager", "components": [{"type": "GameManager",
    "Door": {"ref": 2, "component": "Animator"},
    "_GameComplateObj": {"ref": 10, "component": "RectTransform"},
    "GameOverObj": {"ref": 11, "component": "RectTransform"}}]},
  {"id": 2, "name": "Door", "tag": "Door", "transform": {"position": [9, 1, 10]}, "components": [
    {"type": "BoxCollider", "size": [2, 2, 1]},
    {"type": "Animator", "runtimeAnimatorController": "Animators/Door.controller.json"}]},
  {"id": 4, "name": "Hero", "transform": {"position": [@HERO@]}, "components": [
    {"type": "CharacterController", "radius": 0.4, "height": 2},
    {"type": "HealthManager"}, {"type": "PlayerManager"},
    {"type": "PlayerMove", "speed": 5, "character": {"ref": 4, "component": "CharacterController"}}, {"type": "weaponSwap", "weapons": [{"ref": 3}]}],
   "children": [
    {"name": "Sensing", "components": [{"type": "SphereCollider", "radius": 9, "isTrigger": true}, {"type": "PlayerSansoer"}]},
    {"id": 3, "name": "Gun", "transform": {"position": [0, 0, 0.9]}, "components": [
      {"type": "weapon", "PP": "@DIR@/Shot.template.json", "PPSpeed": 1500, "Damage": 10, "FireRate": 0.3, "MaxPoliteParShoote": 0}]}]},
  @CONTENT@
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [40, 40], "sizeDelta": [200, 200]},
      {"type": "Image"}, {"type": "Joystick"}]},
    {"id": 10, "name": "CompletePanel", "active": false, "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -900], "sizeDelta": [400, 300]}, {"type": "CanvasGroup", "alpha": 0}],
     "children": [{"name": "NextButton", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": {"ref": 1}, "method": "ClimpButton"}]}]}]},
    {"id": 11, "name": "GameOverPanel", "active": false, "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -900], "sizeDelta": [400, 300]}, {"type": "CanvasGroup", "alpha": 0}],
     "children": [{"name": "ReviveButton", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": {"ref": 1}, "method": "RestartUi"}]}]}]}]}
]})";

// An enemy standing still that never shoots back and takes three shots; with `drops` it scatters
// five coins when it dies.
std::string Enemy(const char* name, float x, float z, bool drops) {
    return fmt::format(
        R"({{"name": "{}", "tag": "Enemy", "transform": {{"position": [{}, 1, {}]}}, "components": [
    {{"type": "BehaviourRunner", "sharedBehaviourTree": "@DIR@/Idle.tree.json"}},
    {{"type": "CapsuleCollider", "radius": 0.5, "height": 2}}, {{"type": "Rigidbody", "isKinematic": true}},
    {{"type": "HealthManager", "MaxHealth": 30, "health": 30}},
    {{"type": "EnemyAI"{}}}]}},)",
        name, x, z, drops ? R"(, "CoinsObj": "@DIR@/Coin.template.json")" : "");
}

std::string Wall(const char* name, float x, float z, float width, float depth) {
    return fmt::format(
        R"({{"name": "{}", "transform": {{"position": [{}, 1, {}]}}, "components": [{{"type": "BoxCollider", "size": [{}, 2, {}]}}]}},)",
        name, x, z, width, depth);
}

std::string Coin(const char* name, float x, float z) {
    return fmt::format(
        R"({{"name": "{}", "tag": "coins", "transform": {{"position": [{}, 1, {}]}}, "components": [{{"type": "SphereCollider", "radius": 0.4, "isTrigger": true}}]}},)",
        name, x, z);
}

constexpr const char* kSouthStart = "0, 1, -9";

// The yard's usual content: two enemies further north than the hero, one behind a crate.
std::string TwoEnemies() {
    return Wall("Crate", -5, 2, 6, 1) + Enemy("EnemyA", -5, 6, true) + Enemy("EnemyB", 6, 4, true);
}

// A shot lying where the hero starts: it dies on the first physics step.
constexpr const char* kMine =
    R"({"name": "Mine", "tag": "Bollet", "transform": {"position": [0, 1, -9]}, "components": [
    {"type": "SphereCollider", "radius": 0.5, "isTrigger": true}, {"type": "DamageWeapon", "Damage": 100}]},)";

constexpr const char* kShot =
    R"({"type": "Template", "name": "Shot", "root": {"name": "Shot", "tag": "Bollet",
  "components": [{"type": "SphereCollider", "radius": 0.1, "isTrigger": true}, {"type": "Rigidbody", "useGravity": false},
                 {"type": "DamageWeapon", "Damage": 10}, {"type": "Projectile"}]}})";

constexpr const char* kCoin = R"({"type": "Template", "name": "Coin", "root": {"name": "Coin", "tag": "coins",
  "components": [{"type": "SphereCollider", "radius": 0.4, "isTrigger": true}]}})";

constexpr const char* kIdleTree = R"({"type": "BehaviourTree", "blackboard": {"type": "Blackboard", "keys": [
  {"type": "SelfKey", "name": "Self"}, {"type": "TransformKey", "name": "MovePointsRandome"},
  {"type": "TransformKey", "name": "PlayerPos"}, {"type": "BoolKey", "name": "Is_Death"}]},
  "root": {"type": "WaitTask", "waitTime": {"value": 1}}})";

// Ten simulated minutes: far more than the yard needs, so a bot that wanders is caught.
constexpr int kFrameBudget = 60 * 600;

struct PlayedRun {
    std::vector<std::string> lines;
    std::map<std::string, std::string> files;  // the data folder after the run, by file name
    int frames = 0;
    bool timedOut = false;
};

class AutoplayTest : public GameTest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        levelDir = folder.string() + "-level";
        fs::remove_all(levelDir);
        fs::create_directories(levelDir);
        WriteYard(TwoEnemies());
        WriteText(levelDir / "Shot.template.json", kShot);
        WriteText(levelDir / "Coin.template.json", kCoin);
        WriteText(levelDir / "Idle.tree.json", kIdleTree);
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(levelDir);
    }

    void WriteYard(const std::string& content, const char* heroAt = kSouthStart, bool mined = false) {
        std::string yard = kYard;
        yard.replace(yard.find("@CONTENT@"), 9, content);
        yard.replace(yard.find("@HERO@"), 6, heroAt);
        yard.replace(yard.find("@MINE@"), 6, mined ? kMine : "");
        for (std::size_t at; (at = yard.find("@DIR@")) != std::string::npos;)
            yard.replace(at, 5, levelDir.string());
        WriteText(levelDir / "Yard.scene.json", yard);
    }

    /// Plays from the main menu in `data` (fresh, or holding only `coins` when given) until the
    /// bot has completed one level and stopped, or the frame budget is spent.
    PlayedRun Play(const fs::path& data, std::uint32_t seed, int coins = -1,
                   AutoplayBot::Options options = {.levels = 1}) {
        fs::remove_all(data);
        fs::create_directories(data);
        StartAgain(data);
        if (coins >= 0) PlayerPrefs::SetInt(SaveKeys::MonyKey, coins);
        Engine::Random::InitState(seed);

        PlayedRun run;
        AutoplayBot bot(options);
        bot.onLevelEnded = [&run](const AutoplayLevelReport& report) {
            run.lines.push_back(report.ToLine());
        };
        bot.Install();
        Engine::SceneManager::SetBuildList(
            {"Scenes/MainMenu.scene.json", (levelDir / "Yard.scene.json").string()});
        EXPECT_TRUE(Engine::SceneManager::LoadSceneImmediate(0));
        while (!Engine::Application::IsQuitting() && run.frames < kFrameBudget) {
            Frame();
            ++run.frames;
        }
        run.timedOut = bot.HasTimedOut();
        EXPECT_TRUE(PlayerPrefs::Save());
        for (const auto& entry : fs::directory_iterator(data)) {
            run.files[entry.path().filename().string()] = ReadText(entry.path());
        }
        return run;
    }

    fs::path levelDir;
};

TEST_F(AutoplayTest, FromAFreshFolderTheBotCompletesTheLevelAndReturnsToTheMenu) {
    const PlayedRun run = Play(folder, 12345);

    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0].find("level 1: "), 0u) << run.lines[0];
    EXPECT_NE(
        run.lines[0].find("2 enemies killed, 20 coins, 0 damage taken, 0 deaths, 0 revivals, completed"),
        std::string::npos)
        << run.lines[0];
    EXPECT_LT(run.frames, kFrameBudget) << "the bot stops by itself once the level count is reached";
    EXPECT_NE(MainMenuManager::instance(), nullptr) << "the completion panel's button led back to the menu";

    // The completion booked the score and the next level (the yard is the last scene of the
    // build, so the next is the first level again); the purchases were saved at once.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayerLevelGet, -1), 1);
    EXPECT_GT(PlayerPrefs::GetInt(SaveKeys::ScoreKey, 0) + PlayerPrefs::GetInt(SaveKeys::LevelKey, 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MonyKey, -1), 80 + 20)
        << "a fresh player's 80 buy nothing; the coins were booked";
    EXPECT_TRUE(run.files.contains(WeaponFile().filename().string()));
    EXPECT_TRUE(run.files.contains(fs::path(PlayerPrefs::FilePath()).filename().string()));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""))
        << (log.entries.empty() ? "" : log.entries.front().message);
}

TEST_F(AutoplayTest, TwoSeededRunsShopAlikeAndGiveTheSameLinesAndFiles) {
    // With 300 coins the dearest weapon open at level 1 (the rifle, 120) is bought and selected;
    // the next ones and every character are locked by level.
    const PlayedRun first = Play(folder / "first", 7, 300);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MonyKey, -1), 300 - 120 + 20);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WeaponIndex, -1), 1);
    const PlayedRun second = Play(folder / "second", 7, 300);
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_EQ(first.frames, second.frames);
    ASSERT_FALSE(first.files.empty());
    EXPECT_EQ(first.files, second.files);
}

TEST_F(AutoplayTest, AHeroKilledInTheLevelIsRevivedAndStillCompletesIt) {
    WriteYard(TwoEnemies(), kSouthStart, true);
    const PlayedRun run = Play(folder, 3);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(
        run.lines[0].find("2 enemies killed, 20 coins, 100 damage taken, 1 deaths, 1 revivals, completed"),
        std::string::npos)
        << run.lines[0];
}

TEST_F(AutoplayTest, TheBotKeepsToOnePickupRatherThanTurningBetweenTwo) {
    // The hero stands in a corridor between two walls, each open at the far end from the other.
    // A coin lies behind each wall, as far away as the crow flies: the way round to either leads
    // past the other, so a bot that chose afresh every frame turned back and forth for good.
    WriteYard(Wall("WallNorth", 2, 2, 20, 1) + Wall("WallSouth", -2, -2, 20, 1) + Coin("CoinNorth", 5, 4) +
                  Coin("CoinSouth", -5, -4) + Enemy("Guard", 4, 0, false),
              "0, 1, 0");
    const PlayedRun run = Play(folder, 12345);
    ASSERT_EQ(run.lines.size(), 1u) << "the level was never completed";
    EXPECT_NE(run.lines[0].find("1 enemies killed, 4 coins,"), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find("completed"), std::string::npos) << run.lines[0];
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "no headway"));
}

TEST_F(AutoplayTest, ABotThatMakesNoHeadwaySaysOnceWhatItIsStuckOnAndGivesTheLevelUp) {
    // The only enemy stands walled in: no path reaches it and no shot gets through.
    WriteYard(Wall("CellNorth", 6, 8, 5, 1) + Wall("CellSouth", 6, 4, 5, 1) + Wall("CellEast", 8, 6, 1, 3) +
              Wall("CellWest", 4, 6, 1, 3) + Enemy("Prisoner", 6, 6, false));
    const PlayedRun run = Play(folder, 12345, -1, {.levels = 1, .levelTimeLimit = 45.0f});
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.lines[0].find("45.0"), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find("0 enemies killed"), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find("timed out"), std::string::npos) << run.lines[0];
    EXPECT_TRUE(run.timedOut);

    std::vector<std::string> reports;
    for (const Engine::LogEntry& entry : log.entries) {
        if (entry.message.find("no headway") != std::string::npos) reports.push_back(entry.message);
    }
    ASSERT_EQ(reports.size(), 1u) << "reported once, not every frame";
    for (const char* part :
         {"in level 1 for 30 s", "enemies left: 1", "walking to Prisoner at (6.00, 1.00, 6.00)",
          "path partial", "the hero is at ("}) {
        EXPECT_NE(reports[0].find(part), std::string::npos) << part << " in: " << reports[0];
    }
}

}  // namespace
