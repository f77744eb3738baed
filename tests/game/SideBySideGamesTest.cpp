#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/autoplay/AutoplayBot.h"
#include "tests/game/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;

// What a game left: the bot's lines and the data folder's files, byte for byte.
struct Outcome {
    std::vector<std::string> lines;
    std::map<std::string, std::string> files;
    bool operator==(const Outcome&) const = default;
    friend void PrintTo(const Outcome& outcome, std::ostream* out) {
        for (const std::string& line : outcome.lines) *out << line << "; ";
        *out << outcome.files.size() << " files";
    }
};

class SideBySideGamesTest : public GameTest::GameFixture {
protected:
    // Plays `level` of the shipped game with the bot and seed `seed`, in a world of its own on the
    // calling thread, from the empty data folder `data`, until the bot has completed it.
    static Outcome PlayLevel(int level, std::uint32_t seed, const fs::path& data) {
        Engine::World world;
        Engine::WorldScope scope(world);
        Engine::ScopedLogCapture quiet;
        fs::remove_all(data);
        fs::create_directories(data);
        StartGame(data);
        Engine::Random::InitState(seed);
        EXPECT_TRUE(Engine::ProjectSettings::Load());
        EXPECT_TRUE(Engine::SceneManager::LoadBuildList());
        Outcome outcome;
        AutoplayBot bot(AutoplayBot::Options{.levels = 1});
        bot.onLevelEnded = [&](const AutoplayLevelReport& report) {
            outcome.lines.push_back(report.ToLine());
        };
        bot.Install();
        EXPECT_TRUE(Engine::SceneManager::LoadSceneImmediate(level));
        for (int frame = 0; frame < 60 * 300 && !Engine::Application::IsQuitting(); ++frame)
            Engine::Application::RunFrame(1.0f / 60.0f);
        EXPECT_TRUE(Engine::PlayerPrefs::Save());
        for (const auto& entry : fs::directory_iterator(data)) {
            std::string text;
            EXPECT_TRUE(Engine::FileSystem::ReadFile(entry.path(), text));
            outcome.files[entry.path().filename().string()] = text;
        }
        return outcome;
    }
};

TEST_F(SideBySideGamesTest, TwoLevelsPlayedInTwoThreadsEndAsTheyDoAlone) {
    // The test's own world keeps its random sequence while the games draw from theirs.
    Engine::Random::InitState(99);
    const std::uint32_t untouched = Engine::Random::NextUInt();
    Engine::Random::InitState(99);

    const Outcome first = PlayLevel(1, 7, folder / "first");
    const Outcome second = PlayLevel(2, 11, folder / "second");
    EXPECT_EQ(Engine::Random::NextUInt(), untouched);
    ASSERT_EQ(first.lines.size(), 1u);
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_NE(first.lines.front().find("level 1: "), std::string::npos) << first.lines.front();
    EXPECT_NE(second.lines.front().find("level 2: "), std::string::npos) << second.lines.front();
    EXPECT_NE(first.lines.front().find("completed"), std::string::npos) << first.lines.front();
    EXPECT_FALSE(first.files.empty());

    Outcome firstBeside;
    Outcome secondBeside;
    std::thread one([&] { firstBeside = PlayLevel(1, 7, folder / "first-beside"); });
    std::thread two([&] { secondBeside = PlayLevel(2, 11, folder / "second-beside"); });
    one.join();
    two.join();
    EXPECT_EQ(firstBeside, first);
    EXPECT_EQ(secondBeside, second);
}

}  // namespace
