/*
 * Checks how long debug lines live: one without a duration shows for a single frame, a timed one
 * for its span of game time, and none past its scene. The fixture puts a LineDrawer in the scene,
 * whose onUpdate the tests fill with drawing code. Frame runs it, and GetLastFrameLines then tells
 * what that frame showed, while GetLines tells what is still kept.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/present/DebugDraw.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/EngineTestSupport.h"

using namespace Engine;

namespace {

// Draws through DebugDraw from its frame update, as the behaviour trees' debug tasks do.
class LineDrawer final : public Component {
    ENGINE_OBJECT(LineDrawer, Component)

public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // Calling an empty std::function throws, so a drawer without drawing code is skipped.
        if (onUpdate) onUpdate();
    }
};

class PresentDebugDrawTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        drawer = &scene->CreateGameObject("Drawer").AddComponent<LineDrawer>();
    }

    LineDrawer* drawer = nullptr;
};

TEST_F(PresentDebugDrawTest, AFrameLineIsShownByItsFrameOnly) {
    int frame = 0;
    drawer->onUpdate = [&] {
        // Ray takes a start and a direction, not an end: {1, 0, 2} plus {0, 0, 3} ends at {1, 0,
        // 5}.
        if (++frame == 1) DebugDraw::Ray({1, 0, 2}, {0, 0, 3}, Color::Red());
    };
    Frame(0.02f);
    EXPECT_TRUE(DebugDraw::GetLines().empty());
    ASSERT_EQ(DebugDraw::GetLastFrameLines().size(), 1u);
    const DebugLine& line = DebugDraw::GetLastFrameLines()[0];
    EXPECT_EQ(line.from, (Vector3{1, 0, 2}));
    EXPECT_EQ(line.to, (Vector3{1, 0, 5}));
    EXPECT_EQ(line.color, Color::Red());
    Frame(0.02f);
    EXPECT_TRUE(DebugDraw::GetLastFrameLines().empty());
}

TEST_F(PresentDebugDrawTest, ATimedLineLastsForItsDurationOfGameTime) {
    int frame = 0;
    drawer->onUpdate = [&] {
        if (++frame == 1) DebugDraw::Line({0, 0, 0}, {1, 0, 0}, Color::Green(), 0.05f);
    };
    // Drawn at time t: shown by the frames starting at t, t + 0.02 and t + 0.04, not t + 0.06.
    int framesShown = 0;
    for (int i = 0; i < 6; ++i) {
        Frame(0.02f);
        framesShown += DebugDraw::GetLastFrameLines().empty() ? 0 : 1;
    }
    EXPECT_EQ(framesShown, 3);
    EXPECT_TRUE(DebugDraw::GetLines().empty());
}

TEST_F(PresentDebugDrawTest, LinesDoNotOutliveTheirSceneAndTheStoreIsBounded) {
    // Lasts 100 seconds, so that only the change of scene can remove it.
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, Color::White(), 100.0f);
    SceneManager::SetActiveScene(std::make_unique<Scene>("Next"));
    EXPECT_TRUE(DebugDraw::GetLines().empty());

    // No Frame runs in between, so no line expires and exactly five find the store full.
    for (std::size_t i = 0; i < DebugDraw::kMaxLines + 5; ++i) DebugDraw::Line({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(DebugDraw::GetLines().size(), DebugDraw::kMaxLines);
    EXPECT_EQ(DebugDraw::GetDroppedCount(), 5u);
}

}  // namespace
