/*
 * Checks the order in which a World destroys its parts, and that static calls such as Time and
 * Random act on whichever world a WorldScope has made current. Parts are made by the first Get and
 * write their names to the list in Gone() as they are destroyed. That list outlives the worlds, so
 * the first test clears it, lets its world go out of scope and only then compares.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {

using Engine::World;
using Engine::WorldScope;
using Engine::WorldStage;

std::vector<std::string>& Gone() {
    static std::vector<std::string> gone;
    return gone;
}

// A part that says when it goes.
template <WorldStage Stage, char Name>
struct Part {
    // Each pair of stage and letter is a type of its own, so one world can hold many of these and
    // the letter tells which one went.
    static constexpr WorldStage kWorldStage = Stage;
    ~Part() { Gone().push_back(std::string(1, Name)); }
};

// Uses another part from its constructor only: it must still find it in its destructor.
struct User {
    // This Get makes 'u' while User is still under construction, so 'u' counts as the older of the
    // two and goes after it.
    User() { (void)World::Current().Get<Part<WorldStage::Systems, 'u'>>(); }
    ~User() {
        Gone().push_back(World::Current().Find<Part<WorldStage::Systems, 'u'>>() ? "user (u there)" : "user");
    }
};

// Reaches, as it goes, a part nobody had made: that part is made then and goes too.
struct LateCaller {
    ~LateCaller() {
        (void)World::Current().Get<Part<WorldStage::Systems, 'l'>>();
        Gone().push_back("late caller");
    }
};

TEST(WorldTest, TearsDownScenesFirstThenStageByStageNewestFirst) {
    Gone().clear();
    {
        World world;
        WorldScope scope(world);
        (void)world.Get<Part<WorldStage::Console, 'c'>>();
        (void)world.Get<Part<WorldStage::Services, 's'>>();
        (void)world.Get<Part<WorldStage::Systems, 'a'>>();
        (void)world.Get<User>();
        (void)world.Get<Part<WorldStage::Scenes, 'x'>>();
        (void)world.Get<Part<WorldStage::Systems, 'b'>>();
        (void)world.Get<LateCaller>();
        (void)world.Get<Part<WorldStage::Assets, 'y'>>();
        // Eight Get calls plus the 'u' that User asked for make nine. The 'l' is not there yet:
        // LateCaller asks for it only as it is destroyed.
        EXPECT_EQ(world.GetPartCount(), 9u);
    }
    // Scenes (x) go first, then Assets (y), Systems, Services (s) and Console (c). User and
    // LateCaller name no stage and go among the Systems, which leave newest first: late caller,
    // the 'l' it has just made, b, user, u, a.
    const std::vector<std::string> expected = {"x", "y", "late caller", "l", "b", "user (u there)",
                                               "u", "a", "s",           "c"};
    EXPECT_EQ(Gone(), expected);
}

TEST(WorldTest, TheStaticCallsReachTheWorldCurrentOnTheThread) {
    World first;
    World second;
    std::uint32_t firstDraws[2] = {};
    std::uint32_t secondDraws[2] = {};
    Engine::CapturingLogSink firstLog;
    {
        WorldScope scope(first);
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Debug::AddSink(&firstLog);
        Engine::Time::SetTimeScale(0.5f);
        Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("First"));
        Engine::Random::InitState(5);
        firstDraws[0] = Engine::Random::NextUInt();
    }
    {
        // The second world starts from nothing the first one changed.
        WorldScope scope(second);
        Engine::Debug::SetConsoleEnabled(false);
        // The first world was set to 0.5 and "First"; this one still has the defaults.
        EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetName(), "Untitled");
        Engine::Random::InitState(5);
        secondDraws[0] = Engine::Random::NextUInt();
        (void)Engine::Random::NextUInt();
        Engine::Debug::LogWarning("heard in the second world only");
    }
    {
        // The first world's sequence went on where it stopped, untouched by the second's draws.
        WorldScope scope(first);
        // Draws without seeding again, so this is the second number after seed 5.
        firstDraws[1] = Engine::Random::NextUInt();
        EXPECT_EQ(Engine::Time::GetTimeScale(), 0.5f);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetName(), "First");
        // The sink is declared after the worlds and so destroyed before them; it has to be taken
        // out while its world is current.
        Engine::Debug::RemoveSink(&firstLog);
    }
    {
        WorldScope scope(second);
        // Seeds again and drops one draw, so that the number kept is the second of the sequence,
        // like firstDraws[1].
        Engine::Random::InitState(5);
        (void)Engine::Random::NextUInt();
        secondDraws[1] = Engine::Random::NextUInt();
    }
    EXPECT_EQ(firstDraws[0], secondDraws[0]) << "one seed, one sequence, in every world";
    EXPECT_EQ(firstDraws[1], secondDraws[1]);
    EXPECT_TRUE(firstLog.entries.empty()) << "a sink hears its own world's lines only";
}

}  // namespace
