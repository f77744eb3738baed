/*
 * Checks how frame time is cut into fixed steps. Frame adds its time to what earlier frames left
 * over, StepCounter counts the resulting FixedUpdate calls and notes the clock in each, and the
 * tests compare both with worked values for several frame lengths and for a halved time scale.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

class StepCounter final : public Engine::Component {
    ENGINE_OBJECT(StepCounter, Engine::Component)

public:
    int fixedSteps = 0;
    int frames = 0;
    std::vector<float> fixedTimes;

protected:
    void FixedUpdate() override {
        ++fixedSteps;
        fixedTimes.push_back(Engine::Time::GetTime());
        // Inside a fixed step the delta time reads as the step's length, not the frame's.
        EXPECT_FLOAT_EQ(Engine::Time::GetDeltaTime(), Engine::Time::GetFixedDeltaTime());
    }
    void Update() override { ++frames; }
};

class FrameLoopTest : public EngineTest::SceneTest {};

TEST_F(FrameLoopTest, RunsAsManyFixedStepsAsTheAccumulatedTimeCallsFor) {
    struct Case {
        float frameTime;
        std::vector<int> stepsPerFrame;  // for four consecutive frames
    };
    // With steps of 0.02, a frame of 0.05 runs two and leaves 0.01; the next has 0.06 to spend and
    // runs three, leaving nothing.
    const Case cases[] = {
        {0.0f, {0, 0, 0, 0}},
        {0.01f, {0, 1, 0, 1}},
        {0.02f, {1, 1, 1, 1}},
        {0.05f, {2, 3, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        // Starts the clock afresh, so no case inherits time from the one before; SetUp then
        // provides its scene.
        TestWorld::Restart();
        SetUp();
        auto& counter = scene->CreateGameObject("Counter").AddComponent<StepCounter>();
        std::vector<int> seen;
        for (int frame = 0; frame < 4; ++frame) {
            const int before = counter.fixedSteps;
            Frame(c.frameTime);
            seen.push_back(counter.fixedSteps - before);
        }
        EXPECT_EQ(seen, c.stepsPerFrame);
        // Update runs once a frame even when no time passes.
        EXPECT_EQ(counter.frames, 4);
    }
}

TEST_F(FrameLoopTest, FixedStepsCarryTheirOwnTimeAndTimeScaleSlowsThem) {
    auto& counter = scene->CreateGameObject("Counter").AddComponent<StepCounter>();
    Frame(0.04f);
    ASSERT_EQ(counter.fixedTimes.size(), 2u);
    EXPECT_FLOAT_EQ(counter.fixedTimes[0], 0.02f);
    EXPECT_FLOAT_EQ(counter.fixedTimes[1], 0.04f);
    EXPECT_FLOAT_EQ(Engine::Time::GetTime(), 0.04f);

    Engine::Time::SetTimeScale(0.5f);
    // Half of 0.04 is 0.02 of game time: one more step, three in all.
    Frame(0.04f);
    EXPECT_EQ(counter.fixedTimes.size(), 3u);
    EXPECT_FLOAT_EQ(Engine::Time::GetDeltaTime(), 0.02f);
    Engine::Time::SetTimeScale(1.0f);
}

}  // namespace
