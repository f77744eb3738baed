/*
 * Checks how the key fields of a node are tied to the blackboard of one runner. The fixture clones
 * the Enemy asset and builds a name map from the clone; InitializeKeys then goes through a node's
 * fields and swaps asset keys for the clone's keys of the same name. Local keys are copied and
 * synced keys are kept, so the kind of key decides which path it takes. The scene tests go on to
 * fill self keys with an agent's transform and to hand the keys to receivers on and below that
 * agent.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blackboard/Blackboard.h"
#include "blackboard/ISyncKeyReceiver.h"
#include "blackboard/KeyBinding.h"
#include "blackboard/Keys.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Valmora::Ostrel {
namespace {

template <class K>
std::shared_ptr<K> MakeKey(const std::string& name, bool synced = false) {
    auto key = std::make_shared<K>();
    key->SetName(name);
    key->IsSync(synced);
    return key;
}

// Nodes of the real runtime are tree nodes; binding only needs an object with key fields, one of
// them declared by a base class.
class BaseProbe : public Engine::Object {
    ENGINE_OBJECT(BaseProbe, Engine::Object)

public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("inherited", inherited);
        Super::VisitFields(visit);
    }
    std::shared_ptr<IntKey> inherited;
};

class ProbeNode final : public BaseProbe {
    ENGINE_OBJECT(ProbeNode, BaseProbe)

public:
    // InitializeKeys gets just the node and the map, so it reaches the fields through this visit.
    // The Super call is what brings in "inherited"; without it the base class field would stay
    // bound to the asset.
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("target", target);
        visit.Field("wait", wait);
        visit.Field("transform", transform);
        visit.Field("anyKey", anyKey);
        visit.Field("list", list);
        visit.Field("counter", counter);
        Super::VisitFields(visit);
    }
    std::shared_ptr<IntKey> target;
    std::shared_ptr<FloatKey> wait;
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<Key> anyKey;
    std::vector<std::shared_ptr<Key>> list;
    std::int32_t counter = 0;
};

// Asset side: Base{Target, Speed(float), Self, Shared(synced)} ← Enemy{Target, Mover(self key)}.
// The runner binds against a clone of Enemy.
class KeyBindingTest : public ::testing::Test {
protected:
    // The order matters. The parent must be set before Clone(), or the clone has no Base keys, and
    // the map must be built from the clone, or nodes would be bound to the asset's keys instead of
    // the runner's.
    void SetUp() override {
        base->SetName("Base");
        base->SetKeys({baseTarget, speed, self, shared});
        enemy->SetName("Enemy");
        enemy->SetKeys({enemyTarget, mover});
        enemy->SetParent(base);
        runtime = enemy->Clone();
        map = BuildKeyNameMap(runtime.get());
    }

    // The runner's key of that name, own keys before the parent's.
    template <class K>
    std::shared_ptr<K> Runtime(const std::string& name) {
        // GetAllKeys() lists own keys first, so "Target" gives the child's key. A key of that name
        // but another class gives nullptr, because the search ends at the first name match.
        for (const auto& key : runtime->GetAllKeys()) {
            if (key->GetName() == name) return std::dynamic_pointer_cast<K>(key);
        }
        return nullptr;
    }

    std::shared_ptr<Blackboard> base = std::make_shared<Blackboard>();
    std::shared_ptr<Blackboard> enemy = std::make_shared<Blackboard>();
    std::shared_ptr<IntKey> baseTarget = MakeKey<IntKey>("Target");
    std::shared_ptr<FloatKey> speed = MakeKey<FloatKey>("Speed");
    std::shared_ptr<SelfKey> self = MakeKey<SelfKey>("Self");
    std::shared_ptr<IntKey> shared = MakeKey<IntKey>("Shared", true);
    std::shared_ptr<IntKey> enemyTarget = MakeKey<IntKey>("Target");
    std::shared_ptr<SelfKey> mover = MakeKey<SelfKey>("Mover");
    std::shared_ptr<Blackboard> runtime;
    KeyNameMap map;
};

TEST_F(KeyBindingTest, OwnKeyShadowsTheAncestorsAndBaseClassFieldsAreBound) {
    ProbeNode node;
    node.target = baseTarget;  // a node written against the parent's key...
    node.inherited = enemyTarget;
    InitializeKeys(node, map);

    const auto runtimeTarget = Runtime<IntKey>("Target");
    ASSERT_NE(runtimeTarget, nullptr);
    EXPECT_EQ(node.target, runtimeTarget) << "...binds to the child's key of that name";
    EXPECT_EQ(node.inherited, runtimeTarget);
    EXPECT_NE(node.target, enemyTarget);

    std::shared_ptr<Key> found;
    ASSERT_TRUE(runtime->TryFindKey("Target", found));
    EXPECT_NE(found, runtimeTarget) << "whereas TryFindKey lets the ancestor win";
}

TEST_F(KeyBindingTest, LocalKeysAreCopiedWholePerRunner) {
    auto constant = MakeKey<FloatKey>("Speed");  // shares a name with a blackboard key
    constant->IsLocal(true);
    constant->SetValue(2.5f);
    constant->SetDescription("seconds");

    ProbeNode first;
    ProbeNode second;
    first.wait = second.wait = constant;
    InitializeKeys(first, map);
    InitializeKeys(second, map);

    ASSERT_NE(first.wait, nullptr);
    EXPECT_NE(first.wait, constant);
    EXPECT_NE(first.wait, second.wait);
    EXPECT_NE(first.wait, Runtime<FloatKey>("Speed")) << "a constant is never a blackboard entry";
    EXPECT_TRUE(first.wait->IsLocal());
    EXPECT_EQ(first.wait->GetValue(), 2.5f);
    EXPECT_EQ(first.wait->GetName(), "Speed");
    EXPECT_EQ(first.wait->GetDescription(), "seconds");

    // Writing to one copy must reach neither the asset constant nor the other runner's copy: 9
    // stays in the first node while the other two keep 2.5.
    first.wait->SetValue(9.0f);
    EXPECT_EQ(constant->GetValue(), 2.5f);
    EXPECT_EQ(second.wait->GetValue(), 2.5f);
}

TEST_F(KeyBindingTest, SyncedKeysStayTheSharedAssetKey) {
    // A synced key of another asset, whose name the runner's blackboard also has.
    auto foreignShared = MakeKey<IntKey>("Target", true);
    ProbeNode node;
    // The map has an entry for "Target", so a lookup by name alone would replace this key. Being
    // synced takes precedence over the name.
    node.target = foreignShared;
    node.anyKey = shared;
    InitializeKeys(node, map);
    EXPECT_EQ(node.target, foreignShared);
    EXPECT_EQ(node.anyKey, shared);
}

TEST_F(KeyBindingTest, AFieldOnlyTakesAKeyItsClassAccepts) {
    ProbeNode node;
    auto wronglyTyped = MakeKey<IntKey>("Speed");  // the blackboard's Speed is a FloatKey
    // Three outcomes for a name match: the FloatKey cannot go into an IntKey field, so that field
    // is left as it was; the Key field takes the FloatKey although it held an IntKey; and the
    // TransformKey field takes the SelfKey, since the check follows inheritance and not the exact
    // class.
    node.target = wronglyTyped;
    node.anyKey = MakeKey<IntKey>("Speed");
    node.transform = MakeKey<TransformKey>("Mover");  // a self key is a transform key
    InitializeKeys(node, map);

    EXPECT_EQ(node.target, wronglyTyped) << "an IntKey field keeps its key rather than take a FloatKey";
    EXPECT_EQ(node.anyKey, Runtime<Key>("Speed"));
    EXPECT_EQ(node.transform, Runtime<TransformKey>("Mover"));
}

TEST_F(KeyBindingTest, UnknownNamesNoneAndNonKeyFieldsAreLeftAlone) {
    auto unknown = MakeKey<IntKey>("NotThere");
    ProbeNode node;
    node.target = unknown;
    node.list = {enemyTarget};
    node.counter = 4;
    InitializeKeys(node, map);
    EXPECT_EQ(node.target, unknown);
    EXPECT_EQ(node.wait, nullptr);
    // A list of keys is not a key field, but the keys it holds are the node's keys all the same.
    EXPECT_EQ(node.list[0], Runtime<IntKey>("Target")) << "keys held in lists are bound like key fields";
    EXPECT_EQ(node.counter, 4);
}

TEST_F(KeyBindingTest, WithoutABlackboardOnlyConstantsAreCopied) {
    // A null blackboard gives an empty map, so enemyTarget finds no match and stays. Copying a
    // local key needs no map entry, so the constant is still copied.
    const KeyNameMap empty = BuildKeyNameMap(nullptr);
    EXPECT_TRUE(empty.empty());
    auto constant = MakeKey<FloatKey>("Wait");
    constant->IsLocal(true);
    ProbeNode node;
    node.target = enemyTarget;
    node.wait = constant;
    InitializeKeys(node, empty);
    EXPECT_EQ(node.target, enemyTarget);
    EXPECT_NE(node.wait, constant);
}

TEST_F(KeyBindingTest, SetLocalKeyRefusesAKeyTheFieldCannotHold) {
    ProbeNode node;
    // The reference points at node.target itself, so the node must outlive it and the effect of
    // each SetLocalKey call can be read back from the node.
    const Engine::FieldRef field = Engine::MakeFieldRef(node.target);
    EXPECT_FALSE(SetLocalKey(field, speed));
    EXPECT_EQ(node.target, nullptr);
    EXPECT_TRUE(SetLocalKey(field, enemyTarget));
    EXPECT_EQ(node.target, enemyTarget);
    EXPECT_TRUE(SetLocalKey(field, nullptr));
    EXPECT_EQ(node.target, nullptr);
}

// ---- self keys and sync receivers need a scene ------------------------------------------------

class RecordingReceiver final : public Engine::Component, public ISyncKeyReceiver {
    ENGINE_OBJECT(RecordingReceiver, Engine::Component)

public:
    // Keeps a copy of the list per call, so a test can check both how often it was called and with
    // what. The shared log records the order across receivers.
    void OnSynchronization(const std::vector<std::shared_ptr<Key>>& keys) override {
        received.push_back(keys);
        if (log) log->push_back(GetObjectName());
    }
    std::vector<std::vector<std::shared_ptr<Key>>> received;
    std::vector<std::string>* log = nullptr;
};

class KeyBindingSceneTest : public KeyBindingTest {
protected:
    // The base SetUp runs first because the scene tests use the runtime clone. The scene manager
    // takes ownership of the new scene, and the scene pointer only borrows it.
    void SetUp() override {
        KeyBindingTest::SetUp();
        scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
    }
    Engine::Scene* scene = nullptr;
};

TEST_F(KeyBindingSceneTest, SelfKeysOfTheWholeChainGetTheAgentsTransform) {
    Engine::GameObject& agent = scene->CreateGameObject("Agent");
    auto plainTransform = MakeKey<TransformKey>("Plain");
    // Added after the map was built, which does not matter here: SetSelfKeys is given the
    // blackboard and not the map.
    runtime->AddKey(plainTransform);
    const auto runtimeSelf = Runtime<SelfKey>("Self");
    int notifications = 0;
    // The callback holds a reference to the local counter, so the counter must exist as long as
    // the key can fire.
    runtimeSelf->SubscribeValueChanged([&] { ++notifications; });

    SetSelfKeys(*runtime, agent.GetTransform());
    EXPECT_EQ(runtimeSelf->GetValue().Get(), &agent.GetTransform()) << "the parent's self key";
    EXPECT_EQ(Runtime<SelfKey>("Mover")->GetValue().Get(), &agent.GetTransform());
    EXPECT_TRUE(plainTransform->GetValue().IsEmpty()) << "only self keys";
    EXPECT_TRUE(self->GetValue().IsEmpty()) << "the asset is untouched";

    SetSelfKeys(*runtime, agent.GetTransform());
    EXPECT_EQ(notifications, 1) << "written through SetValue: the same transform is no change";
}

TEST_F(KeyBindingSceneTest, ReceiversOnTheAgentAndActiveDescendantsGetAllKeys) {
    Engine::GameObject& agent = scene->CreateGameObject("Agent");
    Engine::GameObject& child = scene->CreateGameObject("Child");
    Engine::GameObject& hidden = scene->CreateGameObject("Hidden");
    Engine::GameObject& elsewhere = scene->CreateGameObject("Elsewhere");
    child.GetTransform().SetParent(&agent.GetTransform());
    hidden.GetTransform().SetParent(&agent.GetTransform());
    hidden.SetActive(false);

    std::vector<std::string> order;
    std::vector<RecordingReceiver*> receivers;
    // Child gets its receiver before Agent, so the expected order Agent, Child comes from the walk
    // down the hierarchy and not from the order in which components were added. In receivers,
    // index 1 is Agent, 2 is Hidden and 3 is Elsewhere.
    for (Engine::GameObject* object : {&child, &agent, &hidden, &elsewhere}) {
        auto& receiver = object->AddComponent<RecordingReceiver>();
        receiver.log = &order;
        receivers.push_back(&receiver);
    }

    SynchronizeReceivers(agent, *runtime);
    EXPECT_EQ(order, (std::vector<std::string>{"Agent", "Child"}));
    ASSERT_EQ(receivers[1]->received.size(), 1u);
    EXPECT_EQ(receivers[1]->received[0], runtime->GetAllKeys());
    EXPECT_TRUE(receivers[2]->received.empty());
    EXPECT_TRUE(receivers[3]->received.empty());
}

}  // namespace
}  // namespace Valmora::Ostrel
