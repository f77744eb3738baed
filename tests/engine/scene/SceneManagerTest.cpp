/*
 * Checks how scenes are replaced, how messages and destroys reach objects, and what the random
 * generator promises. The scene tests work on static engine state plus the fixture's current
 * scene, and drive time through Frame(), since loads and queued destroys take effect when a frame
 * ends. Objects expected to die are watched through handles, which compare equal to null once
 * their object is gone, whereas a raw pointer would dangle. The random test needs no scene and
 * reseeds the shared generator itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SourceTree.h"

namespace {

class SceneManagerTest : public EngineTest::SceneTest {
protected:
    // The base set-up goes first, so the asset root chosen here is the one in force when a test
    // body starts.
    void SetUp() override {
        SceneTest::SetUp();
        Engine::AssetDatabase::SetRoot(TestSupport::SourceTree() / "tests/engine/fixtures");
    }
};

TEST_F(SceneManagerTest, LoadsByBuildIndexAtTheEndOfTheFrameKeepingSurvivors) {
    ASSERT_TRUE(Engine::SceneManager::LoadBuildList());
    EXPECT_EQ(Engine::SceneManager::GetSceneCountInBuildSettings(), 2);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneImmediate(0));
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneIndex(), 0);

    std::vector<std::string> unloaded;
    // The callback holds a reference to the local vector, so it has to be unsubscribed before the
    // test returns; a later unload would otherwise write into a dead stack frame.
    auto token = Engine::SceneManager::SceneUnloaded().Subscribe(
        [&](const Engine::Scene& s) { unloaded.push_back(s.GetName()); });
    Engine::GameObject* keeper = Engine::SceneManager::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    Engine::SceneManager::DontDestroyOnLoad(*keeper);
    Engine::Handle<Engine::GameObject> local(Engine::SceneManager::Find("Local"));

    Engine::SceneManager::LoadScene(1);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneIndex(), 0) << "the load waits for the end of the frame";
    Frame();
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneIndex(), 1);
    EXPECT_EQ(unloaded, std::vector<std::string>{"First"});
    EXPECT_TRUE(local == nullptr);
    // The same address is expected back: the survivor is carried over, not rebuilt from the new
    // scene's data.
    EXPECT_EQ(Engine::SceneManager::Find("Keeper"), keeper);
    EXPECT_NE(Engine::SceneManager::Find("Other"), nullptr);
    Engine::SceneManager::SceneUnloaded().Unsubscribe(token);

    Engine::ScopedLogCapture capture;
    // The list has two scenes, so 0 and 1 are the valid indices. A bad index is reported as a
    // logged error that names it, not as a failed return.
    Engine::SceneManager::LoadScene(5);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "build index 5"));
}

// Counts what arrives by name. The handlers belong to the type and receive a plain Object, so the
// cast holds as long as they are registered on Shouter's own StaticType.
class Shouter final : public Engine::Component {
    ENGINE_OBJECT(Shouter, Engine::Component)

public:
    static void Register() {
        StaticType().AddMessage(
            "Ping", [](Engine::Object& o, const Engine::Value*) { ++static_cast<Shouter&>(o).pings; });
        StaticType().AddMessage("Add", [](Engine::Object& o, const Engine::Value* v) {
            int amount = 0;
            // The argument is null when a message is sent without one, and the cast may fail; in
            // both cases the total stays as it was.
            if (v && v->TryCastTo(amount)) static_cast<Shouter&>(o).total += amount;
        });
    }
    int pings = 0;
    int total = 0;
};

TEST_F(SceneManagerTest, MessagesByNameReachEveryComponentThatAnswersAndNothingElse) {
    Shouter::Register();
    auto& object = scene->CreateGameObject("A");
    auto& first = object.AddComponent<Shouter>();
    auto& second = object.AddComponent<Shouter>();
    object.SendMessage("Ping");
    // A float is sent on purpose although the handler wants an int: 5.0f has to convert to 5.
    const Engine::Value five(5.0f);
    object.SendMessage("Add", &five);
    object.SendMessage("NobodyAnswers");  // does nothing
    EXPECT_EQ(first.pings, 1);
    EXPECT_EQ(second.pings, 1);
    EXPECT_EQ(first.total, 5);
}

// A destroy asked for in a frame stays asked for when the object moves to the survivors' scene
// later in that frame, for a moved child and for a moved object's component alike.
TEST_F(SceneManagerTest, DestroysAskedBeforeAMoveToTheSurvivorsSceneStillHappen) {
    auto& keeper = scene->CreateGameObject("Keeper");
    auto& child = scene->CreateGameObject("Child");
    child.GetTransform().SetParent(&keeper.GetTransform());
    auto& holder = scene->CreateGameObject("Holder");
    auto& doomed = holder.AddComponent<Shouter>();
    auto& gone = holder.AddComponent<Shouter>();
    auto& stays = scene->CreateGameObject("Stays behind");
    Engine::Handle<Engine::GameObject> keeperHandle(&keeper), childHandle(&child), holderHandle(&holder),
        staysHandle(&stays);
    Engine::Handle<Shouter> doomedHandle(&doomed);

    Engine::Destroy(&child);
    Engine::Destroy(&doomed);
    Engine::Destroy(&stays);
    // Queued, then destroyed at once: the queue keeps an address that must not be followed.
    Engine::Destroy(&gone);
    // Destroyed at once while still queued, so the end of the frame meets an entry whose object no
    // longer exists.
    Engine::DestroyImmediate(&gone);
    Engine::SceneManager::DontDestroyOnLoad(keeper);
    Engine::SceneManager::DontDestroyOnLoad(holder);
    Frame();

    EXPECT_TRUE(childHandle == nullptr);
    EXPECT_TRUE(doomedHandle == nullptr);
    EXPECT_TRUE(staysHandle == nullptr);
    EXPECT_FALSE(keeperHandle == nullptr);
    ASSERT_FALSE(holderHandle == nullptr);
    EXPECT_TRUE(keeper.GetTransform().GetChildren().empty());
    // Both Shouters are gone by now, one through the queue and one immediately, while their holder
    // lives on.
    EXPECT_EQ(holder.GetComponent<Shouter>(), nullptr);
}

TEST(RandomTest, SeededSequencesRepeatAndRangesKeepTheirBounds) {
    Engine::Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Engine::Random::Value());
    Engine::Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Engine::Random::Value(), first[static_cast<std::size_t>(i)]);

    bool sawLow = false, sawHigh = false;
    // With three equally likely integers, missing 0 or 2 in 2000 draws is practically impossible,
    // so both flags can be demanded.
    for (int i = 0; i < 2000; ++i) {
        const int v = Engine::Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow = sawLow || v == 0;
        sawHigh = sawHigh || v == 2;
        const float f = Engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // The float range may return its upper bound, whereas the integer range above excludes it:
        // Range(0, 3) gives 0, 1 or 2.
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(Engine::Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Engine::Random::Range(4, 4), 4);
}

}  // namespace
