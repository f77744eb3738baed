// The condition decorators (object tag, location, navigation path, stored preference) and the
// debug service.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "nodes/decorators/IsAtLocationDecorator.h"
#include "nodes/decorators/NavMeshHasPathDecorator.h"
#include "nodes/decorators/ObjectTagConditionDecorator.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

// One-letter states for the case tables and tick sequences. `R` does not clash with the raw
// strings below, because `R"(` is read as the start of a literal before names are looked at.
constexpr State R = State::Running;
constexpr State S = State::Success;
constexpr State F = State::Failure;

/// A tree of one running-then-succeeding task under `decorator`.
std::string Gated(const std::string& decorator, const std::string& keys) {
    // `keys` is spliced into a JSON array, so it is either empty or a comma-separated list of key
    // objects, while `decorator` is one whole object. The task is given Success as its only
    // result, so a Failure of the tree can be put down to the decorator.
    return R"({"type": "BehaviourTree", "name": "Gated",
               "blackboard": {"type": "Blackboard", "keys": [)" +
           keys + R"(]}, "root": {"type": "ResultsTask", "results": ["Success"], "decorators": [)" +
           decorator + "]}}";
}

// Wraps an object's transform in the handle that a TransformKey holds. The decorators reach the
// object's tag or position through it.
Engine::Handle<Engine::Transform> HandleOf(Engine::GameObject& object) {
    return Engine::Handle<Engine::Transform>(object.GetTransform());
}

// Each test loads a tree from JSON, starts it on a runner, writes to that runner's own keys
// through `KeyOf` where needed, and then compares what `Frame` returns.
class ConditionDecoratorsTest : public NodeTest {};

// ---- ObjectTagConditionDecorator ---------------------------------------------------------------

TEST_F(ConditionDecoratorsTest, ObjectTagMatchesAnyListedTagExactly) {
    // `tags` is raw JSON text for the whole array, brackets included, so a row can also give an
    // empty list.
    struct Case {
        const char* tags;
        const char* objectTag;
        State expected;
    };
    // One equal tag in the list is enough, wherever it stands. Case counts, so "enemy" does not
    // match "Enemy", and an empty list matches nothing rather than everything.
    const Case cases[] = {
        {R"(["Enemy"])", "Enemy", S},
        {R"(["Player", "Enemy"])", "Enemy", S},
        {R"(["enemy"])", "Enemy", F},
        {"[]", "Enemy", F},
    };
    Engine::GameObject& seen = Engine::SceneManager::GetActiveScene().CreateGameObject("Seen");
    for (const Case& c : cases) {
        seen.SetTag(c.objectTag);
        BehaviourRunner& runner = Run(Load(Gated(
            std::string(R"({"type": "ObjectTagConditionDecorator", "objectToCheck": "Seen", "tags": )") +
                c.tags + "}",
            R"({"type": "TransformKey", "name": "Seen"})")));
        // Written after `Run` and before the first frame, so the decorator already has an object
        // at its first check.
        KeyOf<TransformKey>(runner, "Seen")->SetValue(HandleOf(seen));
        EXPECT_EQ(Frame(runner), c.expected) << c.tags;
        // A runner left alive would go on ticking during the next case's frames.
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

TEST_F(ConditionDecoratorsTest, ObjectTagWaitsUntilTrueWithoutTickingItsBranch) {
    // `waitUntilTrue` turns a failed check into Running. Without it the same mismatch gives
    // Failure, as in the test above.
    BehaviourRunner& runner = Run(Load(Gated(
        R"({"type": "ObjectTagConditionDecorator", "objectToCheck": "Seen", "tags": ["Door"],
            "waitUntilTrue": true})",
        R"({"type": "TransformKey", "name": "Seen"})")));
    // No object at all is no match either.
    EXPECT_EQ(Ticks(runner, 2), (std::vector<State>{R, R}));
    // The object is named "Exit" and has no "Door" tag yet, so the key now holds an object but the
    // check still fails.
    Engine::GameObject& door = Engine::SceneManager::GetActiveScene().CreateGameObject("Exit");
    KeyOf<TransformKey>(runner, "Seen")->SetValue(HandleOf(door));
    EXPECT_EQ(Frame(runner), R);
    // Three frames have passed and the guarded task has not been updated once: waiting holds the
    // branch back, it does not run it and hide the result.
    EXPECT_EQ(NodeOf<ResultsTask>(runner).updates, 0);

    // Only the object's tag changes, not the key. The waiting decorator checks again on the next
    // tick and lets the task run in that same frame, hence one update and Success together.
    door.SetTag("Door");
    EXPECT_EQ(Frame(runner), S);
    EXPECT_EQ(NodeOf<ResultsTask>(runner).updates, 1);
}

// ---- IsAtLocationDecorator ---------------------------------------------------------------------

TEST_F(ConditionDecoratorsTest, IsAtLocationIncludesTheRadius) {
    struct Case {
        const char* goal;
        State expected;
    };
    // The agent stands at (3, 0, 4), 5 from the origin; the radius is 1.
    const Case cases[] = {
        {"[4, 0, 4]", S},
        {"[3, 1, 4]", S},
        {"[4.01, 0, 4]", F},
        {"[3, 0, 4]", S},
    };
    // The goals are 1 away along x, 1 away along y, 1.01 away along x, and 0 away. With a radius
    // of 1 the first two lie exactly on the limit and still count as arrived; only 1.01 is
    // outside.
    for (const Case& c : cases) {
        BehaviourRunner& runner = Run(Load(Gated(
            std::string(R"({"type": "IsAtLocationDecorator", "key": {"type": "Vector3Key", "value": )") +
                c.goal + R"(}, "acceptableRadius": {"value": 1}})",
            "")));
        // The decorator measures from the runner's own object, so it has to be moved before the
        // first frame. Seen from the origin, none of these goals would be within 1.
        runner.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
        EXPECT_EQ(Frame(runner), c.expected) << c.goal;
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

TEST_F(ConditionDecoratorsTest, IsAtLocationReadsTransformsAndTreatsNoneAsTheOrigin) {
    // Both fields name blackboard keys here instead of holding constants, so the goal and the
    // radius can be written on the runner between frames.
    BehaviourRunner& runner = Run(
        Load(Gated(R"({"type": "IsAtLocationDecorator", "key": "Goal", "acceptableRadius": "Reach"})",
                   R"({"type": "TransformKey", "name": "Goal"}, {"type": "FloatKey", "name": "Reach"})")));
    runner.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    // A reach of 1.5 lies between the two distances under test: the origin is 2 away, the goal
    // object set later only 1.
    KeyOf<FloatKey>(runner, "Reach")->SetValue(1.5f);
    EXPECT_EQ(Frame(runner), F);  // no goal: measured to the origin, 2 away

    Engine::GameObject& goal = Engine::SceneManager::GetActiveScene().CreateGameObject("Goal");
    goal.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    // The tree has already failed once. The next frame starts it again, and the check then reads
    // the new goal from the key.
    KeyOf<TransformKey>(runner, "Goal")->SetValue(HandleOf(goal));
    EXPECT_EQ(Frame(runner), S);
    // The description shows the name of the key, not the position it holds; a decorator that was
    // given no key shows "None".
    EXPECT_EQ(NodeOf<Nodes::IsAtLocationDecorator>(runner).GetDescription(), "Is At Location: Goal");
    EXPECT_EQ(Nodes::IsAtLocationDecorator().GetDescription(), "Is At Location: None");
}

// ---- NavMeshHasPathDecorator -------------------------------------------------------------------

TEST_F(ConditionDecoratorsTest, NavMeshHasPathNeedsACompletePath) {
    auto& scene = Engine::SceneManager::GetActiveScene();
    Engine::GameObject& floor = scene.CreateGameObject("Floor");
    // A centre at y -0.5 with a height of 1 puts the top face at y 0, the height of the source and
    // target points. The floor reaches from -10 to 10 on x and z.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>().size = {20.0f, 1.0f, 20.0f};
    Engine::GameObject& island = scene.CreateGameObject("Island");
    island.GetTransform().SetPosition({30.0f, -0.5f, 0.0f});
    // The island covers x from 27 to 33, which leaves a gap of 17 between it and the floor's edge
    // at 10.
    island.AddComponent<Engine::BoxCollider>().size = {6.0f, 1.0f, 6.0f};
    // Baking has to follow the colliders and come before any runner asks for a path. If it fails
    // the cases would prove nothing, so the test stops here.
    ASSERT_TRUE(Engine::NavMesh::Bake(scene));

    struct Case {
        const char* target;
        State expected;
    };
    // From (0, 0, -5): across the floor is reachable; the island only partly (the path ends at
    // the floor's edge).
    const Case cases[] = {{"[0, 0, 5]", S}, {"[30, 0, 0]", F}};
    for (const Case& c : cases) {
        // Both positions come from the JSON with `sync` set, so no key has to be written on the
        // runner before its frame.
        BehaviourRunner& runner = Run(Load(
            Gated(R"({"type": "NavMeshHasPathDecorator", "sourcePosition": "From", "targetPosition": "To"})",
                  std::string(R"({"type": "Vector3Key", "name": "From", "value": [0, 0, -5], "sync": true},
                           {"type": "Vector3Key", "name": "To", "sync": true, "value": )") +
                      c.target + "}")));
        EXPECT_EQ(Frame(runner), c.expected) << c.target;
        EXPECT_EQ(NodeOf<Nodes::NavMeshHasPathDecorator>(runner).GetDescription(), "Has Path: From - To");
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
    // The mesh is reached through static calls and belongs to no object of this test, so it is
    // dropped here to keep later tests from finding paths on this floor.
    Engine::NavMesh::Clear();
}

// ---- PlayerPrefsHasKeyDecorator ----------------------------------------------------------------

class PlayerPrefsHasKeyDecoratorTest : public NodeTest {
protected:
    // As a member it is built before the test body and destroyed after it, so it is in place for
    // every preference call the test makes.
    ScopedPreferencesFolder prefs;
};

TEST_F(PlayerPrefsHasKeyDecoratorTest, AsksTheStoredPreferencesForTheKeysText) {
    // Only the presence of the name matters to the decorator; the stored number plays no part in
    // the results.
    Engine::PlayerPrefs::SetInt("Coins", 120);
    struct Case {
        const char* key;
        State expected;
    };
    // Names are compared with case. An empty text gives Failure whether or not the key claims to
    // hold a value, and so does a missing key, without raising an error.
    const Case cases[] = {
        {R"({"value": "Coins"})", S},
        {R"({"value": "coins"})", F},
        {R"({"value": "", "hasValue": true})", F},
        {R"({"value": "", "hasValue": false})", F},  // holds none
        {"null", F},
    };
    for (const Case& c : cases) {
        BehaviourRunner& runner = Run(
            Load(Gated(std::string(R"({"type": "PlayerPrefsHasKeyDecorator", "key": )") + c.key + "}", "")));
        EXPECT_EQ(Frame(runner), c.expected) << c.key;
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

// ---- DebugService ------------------------------------------------------------------------------

TEST_F(ConditionDecoratorsTest, DebugServiceLogsOnEachOfItsTicks) {
    // The task stays Running, which keeps the branch and its service active over all the frames. A
    // deviation of 0 makes the interval exactly 1 s, so the number of ticks can be foretold.
    BehaviourRunner& runner = Run(Load(R"({"type": "BehaviourTree", "name": "Guard",
        "root": {"type": "ResultsTask", "results": ["Running"],
                 "services": [{"type": "DebugService", "text": "patrolling", "interval": 1,
                               "randomDeviation": 0}]}})"));
    Engine::ScopedLogCapture capture;
    // Ticks on the first pass (0.25 s), then once more than a second has passed (1.5 s).
    (void)Ticks(runner, 9);
    // Nine frames of 0.25 s end at 2.25 s. After the tick at 1.5 s a third one would need more
    // than 2.5 s, so there are exactly two lines. The assertion also shows that the loop below has
    // entries to check.
    ASSERT_EQ(capture.entries.size(), 2u);
    for (const auto& entry : capture.entries) {
        EXPECT_EQ(entry.level, Engine::LogLevel::Info);
        EXPECT_EQ(entry.message, "Guard: patrolling");
    }
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
