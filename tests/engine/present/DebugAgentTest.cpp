// Picking the debug agent: the order Tab walks, the right click's reach, the pick's lifetime and
// the kinds' drawers, without a window.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/present/DebugAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/EngineTestSupport.h"

using namespace Engine;

namespace {

// What marks an agent of the test's kind.
class Watched final : public Component {
    ENGINE_OBJECT(Watched, Component)
};

// DrawWatched is handed over as a plain function pointer and has no fixture to write to, so the
// names it draws go into this static list. The list outlives a test, which is why SetUp empties
// it.
std::vector<std::string>& Drawn() {
    static std::vector<std::string> names;
    return names;
}

bool IsWatched(const GameObject& object) {
    return object.GetComponent<Watched>() != nullptr;
}

void DrawWatched(const GameObject& agent) {
    Drawn().push_back(agent.GetName());
}

class DebugAgentTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        DebugAgent::AddKind(&IsWatched, &DrawWatched);
        // The pick is static state, so it is cleared here: the Tab test counts on starting from
        // none.
        DebugAgent::Set(nullptr);
        Drawn().clear();
    }

    // With agent false the object gets no Watched, so IsWatched turns it down and it serves as
    // scenery.
    GameObject& Make(const std::string& name, Vector3 position, bool agent = true) {
        GameObject& object = scene->CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        if (agent) object.AddComponent<Watched>();
        return object;
    }

    // Spells a missing pick as "none", so the expected lists can hold it beside the names.
    static std::string Picked() {
        const GameObject* picked = DebugAgent::Get();
        return picked ? picked->GetName() : "none";
    }
};

TEST_F(DebugAgentTest, TabWalksTheActiveAgentsInSceneOrderWithNoneBetweenTheEnds) {
    Make("A", {0, 0, 0});
    Make("Crate", {1, 0, 0}, false);
    Make("Sleeping", {2, 0, 0}).SetActive(false);
    Make("B", {3, 0, 0});

    std::vector<std::string> forward;
    // The comma operator runs Cycle first, drops its result and keeps Picked. Crate is passed over
    // for want of a Watched, Sleeping for being inactive.
    for (int i = 0; i < 4; ++i) forward.push_back((DebugAgent::Cycle(1), Picked()));
    EXPECT_EQ(forward, (std::vector<std::string>{"A", "B", "none", "A"}));

    std::vector<std::string> backward;
    // Goes on from A, where the forward walk ended, so the first step back gives none and the next
    // wraps to B.
    for (int i = 0; i < 3; ++i) backward.push_back((DebugAgent::Cycle(-1), Picked()));
    EXPECT_EQ(backward, (std::vector<std::string>{"none", "B", "A"}));
}

TEST_F(DebugAgentTest, AClickPicksTheNearestAgentWithinReachAndEmptyFloorClearsThePick) {
    Make("A", {0, 0, 0});
    Make("B", {2, 0, 0});
    Make("Crate", {1.2f, 0, 0}, false);
    struct Click {
        Vector3 at;
        const char* picked;
    };
    // The second click is 0.1 from the crate, 0.9 from B and 1.1 from A. The fourth leaves B
    // picked, so the "none" after it shows that a miss clears an old pick.
    const Click clicks[] = {
        {{0.3f, 0, 0.2f}, "A"}, {{1.1f, 0, 0}, "B"},  // nearer B than A; the crate is no agent
        {{1.0f, 0, 0}, "A"},                          // as near to both: the earlier object
        {{2, 5, 0.9f}, "B"},                          // height does not count, only the ground plane
        {{0, 0, 1.6f}, "none"},                       // beyond reach
    };
    for (const Click& click : clicks) {
        (void)DebugAgent::PickNearest(click.at, 1.5f);
        EXPECT_EQ(Picked(), click.picked) << click.at.x << ", " << click.at.z;
    }
}

TEST_F(DebugAgentTest, ThePickIsDrawnEachFrameAndReadsAsNoneOnceDestroyed) {
    GameObject& a = Make("A", {0, 0, 0});
    Make("B", {3, 0, 0});
    // Agents are present but none is picked, so nothing may be drawn.
    Frame();
    EXPECT_TRUE(Drawn().empty());

    const std::uint32_t before = DebugAgent::GetVersion();
    DebugAgent::Set(&a);
    EXPECT_NE(DebugAgent::GetVersion(), before);
    Frame();
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"A", "A"}));

    // The reference a dangles from here on; the lines below go through DebugAgent.
    DestroyImmediate(&a);
    EXPECT_EQ(DebugAgent::Get(), nullptr);
    Frame();
    EXPECT_EQ(Drawn().size(), 2u);
    // Tab from a destroyed pick goes on from none.
    EXPECT_EQ((DebugAgent::Cycle(1), Picked()), "B");
}

TEST_F(DebugAgentTest, ALevelLoadClearsThePick) {
    DebugAgent::Set(&Make("A", {0, 0, 0}));
    // The fixture's scene pointer moves to the new scene, so that it does not stay on the replaced
    // one.
    scene = &SceneManager::SetActiveScene(std::make_unique<Scene>("Next"));
    EXPECT_EQ(DebugAgent::Get(), nullptr);
}

}  // namespace
