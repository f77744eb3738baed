/*
 * Checks how BlackboardSetup writes starting values into keys. Without a runner it writes the key
 * objects held by its setups when it is created; with one, the values go to the runner's cloned
 * blackboard, matched by key name. Setups apply in list order, so the last one for a name wins,
 * and incomplete ones are passed over. Synced keys are shared between asset and clone, so they
 * change in both.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "blackboard/Blackboard.h"
#include "blackboard/BlackboardSetup.h"
#include "blackboard/KeyBinding.h"
#include "blackboard/KeyReceivers.h"
#include "blackboard/Keys.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Valmora::Ostrel {
namespace {

// The call to IsSync with an argument sets the flag; without one it reads it.
template <class K>
std::shared_ptr<K> MakeKey(const std::string& name, bool synced = false) {
    auto key = std::make_shared<K>();
    key->SetName(name);
    key->IsSync(synced);
    return key;
}

// Either pointer may be null, which is how Setups builds its incomplete entries.
KeySetup MakeSetup(std::shared_ptr<Key> key, std::shared_ptr<KeyReceiver> receiver) {
    return KeySetup{std::move(key), std::move(receiver)};
}

// Blackboard asset Enemy{Ammo, Lives (synced), Alerted} whose parent Base{Ammo, Range} is
// searched after Enemy's own keys.
class BlackboardSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
        base->SetName("Base");
        base->SetKeys({baseAmmo, range});
        enemy->SetName("Enemy");
        enemy->SetKeys({ammo, lives, alerted});
        enemy->SetParent(base);
    }

    // Ammo 30, then Lives 3, Range 12.5, a name no blackboard has, Ammo 45 again, and two
    // incomplete setups.
    std::vector<KeySetup> Setups() const {
        // Apart from Missing, which is made anew on each call, the entries hold the fixture's own
        // key objects, so tests can tell a write to these from a write to a clone.
        return {
            MakeSetup(ammo, std::make_shared<IntReceiver>(30)),
            MakeSetup(lives, std::make_shared<IntReceiver>(3)),
            MakeSetup(range, std::make_shared<FloatReceiver>(12.5f)),
            MakeSetup(MakeKey<IntKey>("Missing"), std::make_shared<IntReceiver>(7)),
            MakeSetup(nullptr, std::make_shared<IntReceiver>(9)),
            MakeSetup(alerted, nullptr),
            MakeSetup(ammo, std::make_shared<IntReceiver>(45)),
        };
    }

    // Looks at the first key of that name only: if its class is not K the cast gives null, and a
    // later key of the same name is not tried.
    template <class K>
    static std::shared_ptr<K> FirstNamed(const Blackboard& blackboard, const std::string& name) {
        for (const auto& key : blackboard.GetAllKeys()) {
            if (key->GetName() == name) return std::dynamic_pointer_cast<K>(key);
        }
        return nullptr;
    }

    Engine::Scene* scene = nullptr;
    std::shared_ptr<Blackboard> base = std::make_shared<Blackboard>();
    std::shared_ptr<Blackboard> enemy = std::make_shared<Blackboard>();
    std::shared_ptr<IntKey> baseAmmo = MakeKey<IntKey>("Ammo");
    std::shared_ptr<FloatKey> range = MakeKey<FloatKey>("Range");
    std::shared_ptr<IntKey> ammo = MakeKey<IntKey>("Ammo");
    std::shared_ptr<IntKey> lives = MakeKey<IntKey>("Lives", true);
    std::shared_ptr<BoolKey> alerted = MakeKey<BoolKey>("Alerted");
};

TEST_F(BlackboardSetupTest, WithoutARunnerWritesTheSetupKeysThemselvesAtCreation) {
    int ammoChanges = 0;
    // Ammo starts at 0, so the two setups make it go 0, 30, 45, which is two changes.
    ammo->SubscribeValueChanged([&] { ++ammoChanges; });
    Engine::GameObject& object = scene->CreateGameObject("Spawner");
    object.AddComponent<BlackboardSetup>(Setups());

    EXPECT_EQ(ammo->GetValue(), 45) << "both Ammo setups apply, in list order";
    EXPECT_EQ(ammoChanges, 2);
    EXPECT_EQ(lives->GetValue(), 3);
    EXPECT_EQ(range->GetValue(), 12.5f);
    EXPECT_EQ(baseAmmo->GetValue(), 0) << "a key object of the same name is not the setup's key";
    EXPECT_FALSE(alerted->GetValue());
}

TEST_F(BlackboardSetupTest, SynchronisationWritesTheFirstKeyOfEachNameInTheListGiven) {
    Engine::GameObject& object = scene->CreateGameObject("Agent");
    auto& setup = object.AddComponent<BlackboardSetup>(Setups());
    EXPECT_EQ(ammo->GetValue(), 45) << "no runner here: creation wrote the asset keys";
    // Clears what creation wrote, so that any value seen after synchronisation must come from that
    // call. It has to precede the clone, which would otherwise start out with 45 and 12.5.
    ammo->SetValue(0);
    lives->SetValue(0);
    range->SetValue(0.0f);

    // The clone gets its own Ammo and Range, the latter in a cloned parent, but keeps the same
    // Lives object because that key is synced.
    const auto runtime = enemy->Clone();
    int ammoChanges = 0;
    FirstNamed<IntKey>(*runtime, "Ammo")->SubscribeValueChanged([&] { ++ammoChanges; });
    SynchronizeReceivers(object, *runtime);

    EXPECT_EQ(FirstNamed<IntKey>(*runtime, "Ammo")->GetValue(), 45) << "own key first; later setup wins";
    EXPECT_EQ(ammoChanges, 2);
    EXPECT_EQ(runtime->GetParent()->GetKeys()[0]->GetName(), "Ammo");
    // The parent's Ammo comes after Enemy's in the key list, so a match by name stops before
    // reaching it.
    EXPECT_EQ(std::static_pointer_cast<IntKey>(runtime->GetParent()->GetKeys()[0])->GetValue(), 0)
        << "the ancestor's Ammo is shadowed";
    EXPECT_EQ(FirstNamed<FloatKey>(*runtime, "Range")->GetValue(), 12.5f) << "found in the parent";
    EXPECT_EQ(lives->GetValue(), 3) << "a synced key is the asset key";
    EXPECT_EQ(ammo->GetValue(), 0) << "the asset's own key is untouched";
    EXPECT_EQ(range->GetValue(), 0.0f);

    // Each call applies the whole list again: Ammo goes 45 → 30 → 45, Range stays as it is.
    int rangeChanges = 0;
    FirstNamed<FloatKey>(*runtime, "Range")->SubscribeValueChanged([&] { ++rangeChanges; });
    // Ammo changes twice more, giving 4 in all, while Range is set to the 12.5 it already holds.
    setup.OnSynchronization(runtime->GetAllKeys());
    EXPECT_EQ(ammoChanges, 4);
    EXPECT_EQ(rangeChanges, 0) << "an equal starting value notifies nobody";
}

TEST_F(BlackboardSetupTest, WithARunnerOnlyTheRunnersKeysAreWritten) {
    auto tree = std::make_shared<BehaviourTree>();
    tree->SetBlackboard(enemy);

    // As a scene file builds it: fields set first, creation calls after.
    Engine::GameObject& agent = scene->CreateGameObjectDeferred("Enemy");
    // Added ahead of the runner, so the setup cannot rely on the runner having been created first.
    agent.AddComponent<BlackboardSetup>(Setups());
    auto& runner = agent.AddComponent<BehaviourRunner>();
    // Sets the tree through the reflected field, as a loader would, instead of calling the
    // runner's setter.
    for (const auto& field : Engine::CollectFields(runner)) {
        if (field.name == "sharedBehaviourTree") field.field.objectOps->set(field.field.data, tree);
    }
    // Runs the held-back creation calls, so the tree has to be in place before this line.
    scene->FinishLoading({&agent});

    const auto& runtime = runner.GetBlackboard();
    ASSERT_NE(runtime, nullptr);
    ASSERT_NE(runtime, enemy);
    EXPECT_EQ(FirstNamed<IntKey>(*runtime, "Ammo")->GetValue(), 45);
    EXPECT_EQ(FirstNamed<FloatKey>(*runtime, "Range")->GetValue(), 12.5f);
    EXPECT_EQ(ammo->GetValue(), 0) << "the asset's Ammo is untouched";
    EXPECT_EQ(range->GetValue(), 0.0f);
    // Compares pointers: finding the same object shows that Lives was shared and not copied with
    // an equal value.
    EXPECT_EQ(FirstNamed<IntKey>(*runtime, "Lives"), lives) << "synced: the runner's key is the asset key";
    EXPECT_EQ(lives->GetValue(), 3);
}

// An IntReceiver is paired with a BoolKey and placed ahead of a valid pair, so the test also shows
// that a mismatch does not stop the loop.
TEST_F(BlackboardSetupTest, AReceiverForAnotherKeyClassIsLoggedAndTheRestStillApply) {
    Engine::ScopedLogCapture capture;
    auto runtimeAlerted = MakeKey<BoolKey>("Alerted");
    auto runtimeAmmo = MakeKey<IntKey>("Ammo");
    // Loading is never finished here, so the setup does not also write at creation, which could
    // log a mismatch of its own and upset the count of one.
    Engine::GameObject& object = scene->CreateGameObjectDeferred("Agent");
    auto& setup = object.AddComponent<BlackboardSetup>(std::vector<KeySetup>{
        MakeSetup(alerted, std::make_shared<IntReceiver>(1)),
        MakeSetup(ammo, std::make_shared<IntReceiver>(30)),
    });

    // The keys passed in are different objects from those in the setups, so only their names can
    // link them.
    setup.OnSynchronization({runtimeAlerted, runtimeAmmo});
    EXPECT_EQ(runtimeAmmo->GetValue(), 30);
    EXPECT_FALSE(runtimeAlerted->GetValue());
    ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "The specified key type does not match the type of this KeyReceiver type."));
    // The log has to name both the object and the key, so that a wrong pairing can be traced in a
    // scene.
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Agent"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Alerted"));
}

}  // namespace
}  // namespace Valmora::Ostrel
