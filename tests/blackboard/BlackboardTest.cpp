/*
 * Checks blackboards, named lists of keys that can inherit from a parent blackboard. The fixture
 * wires Enemy to Base before each test and keeps a pointer to each key, so the tests can compare
 * objects by identity rather than by name. Listing and lookup come first, where the search order
 * decides which of two keys with the same name is found. Cloning follows, where synced keys stay
 * shared and the others are replaced, and then edits to the key list and the parent link.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/core/Errors.h"

namespace Valmora::Ostrel {
namespace {

template <class K>
std::shared_ptr<K> MakeKey(const std::string& name, bool synced = false) {
    auto key = std::make_shared<K>();
    key->SetName(name);
    key->IsSync(synced);
    return key;
}

// Reduces the list to raw pointers, so a comparison checks which objects are listed and in what
// order. Two keys with the same name, such as both "Target" keys, still count as different.
std::vector<const Key*> Objects(const Blackboard::KeyList& keys) {
    std::vector<const Key*> out;
    for (const auto& key : keys) out.push_back(key.get());
    return out;
}

// Walking a sequence uses it up, so this takes one by value and each call needs a new sequence
// from Keys().
std::vector<const Key*> Objects(KeySequence sequence) {
    std::vector<const Key*> out;
    for (const auto& key : sequence) out.push_back(key.get());
    return out;
}

// Base ← Enemy: both have a "Target", the parent has the self key and a synced key.
class BlackboardTest : public ::testing::Test {
protected:
    // The order of the AddKey calls matters: the tests expect Target, Self, Shared in Base and
    // Target, Speed in Enemy, and some read keys by index, such as parentKeys[1] for Self.
    void SetUp() override {
        base->SetName("Base");
        base->AddKey(baseTarget);
        base->AddKey(self);
        base->AddKey(shared);
        enemy->SetName("Enemy");
        enemy->AddKey(enemyTarget);
        enemy->AddKey(speed);
        enemy->SetParent(base);
    }

    std::shared_ptr<Blackboard> base = std::make_shared<Blackboard>();
    std::shared_ptr<Blackboard> enemy = std::make_shared<Blackboard>();
    std::shared_ptr<IntKey> baseTarget = MakeKey<IntKey>("Target");
    std::shared_ptr<SelfKey> self = MakeKey<SelfKey>("Self");
    std::shared_ptr<FloatKey> shared = MakeKey<FloatKey>("Shared", true);
    std::shared_ptr<IntKey> enemyTarget = MakeKey<IntKey>("Target");
    std::shared_ptr<FloatKey> speed = MakeKey<FloatKey>("Speed");
};

TEST_F(BlackboardTest, KeysListAncestorsFirstAndGetAllKeysOwnKeysFirst) {
    // A third level is needed to tell full chain order from a simple swap of own and parent keys.
    // Keys() goes Top, Base, Enemy, while GetAllKeys() goes Enemy, Base, Top; within one
    // blackboard both keep insertion order.
    auto top = std::make_shared<Blackboard>();
    auto topKey = MakeKey<BoolKey>("Top");
    top->AddKey(topKey);
    base->SetParent(top);

    EXPECT_EQ(Objects(enemy->Keys()),
              (std::vector<const Key*>{topKey.get(), baseTarget.get(), self.get(), shared.get(),
                                       enemyTarget.get(), speed.get()}));
    EXPECT_EQ(Objects(enemy->GetAllKeys()),
              (std::vector<const Key*>{enemyTarget.get(), speed.get(), baseTarget.get(), self.get(),
                                       shared.get(), topKey.get()}));
}

TEST_F(BlackboardTest, KeysIsLazyAndCannotBeRestarted) {
    KeySequence sequence = enemy->Keys();
    auto late = MakeKey<IntKey>("Late");
    enemy->AddKey(late);  // added after the sequence was made, before it got there

    std::vector<const Key*> seen;
    for (const auto& key : sequence) seen.push_back(key.get());
    // Five keys existed when the sequence was made, three in Base and two in Enemy, so the sixth
    // shows that the list is read during the walk.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back(), late.get());

    EXPECT_THROW((void)sequence.begin(), Engine::NotSupportedError);
    EXPECT_THROW(sequence.Reset(), Engine::NotSupportedError);
    EXPECT_EQ(Objects(enemy->Keys()).size(), 6u) << "a new sequence starts over";
}

TEST_F(BlackboardTest, TryGetKeySearchesOwnKeysTryFindKeyLetsTheAncestorWin) {
    // Starts non-null so that the miss below has something to clear.
    std::shared_ptr<Key> found = speed;
    EXPECT_FALSE(enemy->TryGetKey("Self", found));
    EXPECT_EQ(found, nullptr) << "a miss clears the out value";

    ASSERT_TRUE(enemy->TryGetKey("Target", found));
    EXPECT_EQ(found, enemyTarget);
    ASSERT_TRUE(enemy->TryFindKey("Target", found));
    EXPECT_EQ(found, baseTarget);
    ASSERT_TRUE(enemy->TryFindKey("Speed", found));
    EXPECT_EQ(found, speed);

    EXPECT_FALSE(enemy->TryGetKey("target", found)) << "names are case-sensitive";
    EXPECT_FALSE(enemy->TryFindKey("Missing", found));
}

TEST_F(BlackboardTest, TypedLookupsWantTheExactClass) {
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<SelfKey> selfKey;
    // A SelfKey is also a TransformKey, so a plain dynamic cast would succeed here; the typed
    // lookup compares exact classes and refuses.
    EXPECT_FALSE(base->TryGetKey<TransformKey>("Self", transform));
    EXPECT_TRUE(base->TryGetKey<SelfKey>("Self", selfKey));
    EXPECT_EQ(selfKey, self);
    EXPECT_FALSE(enemy->TryFindKey<TransformKey>("Self", transform));
    EXPECT_TRUE(enemy->TryFindKey<SelfKey>("Self", selfKey));

    // The typed forms check the first key of that name only; they do not look for another.
    std::shared_ptr<FloatKey> floatKey;
    auto second = MakeKey<FloatKey>("Target");
    // Enemy now holds Target as an IntKey at index 0 and as a FloatKey at index 2. Asking for a
    // FloatKey stops at index 0, finds the wrong class and returns false with a null out value,
    // although index 2 would fit.
    enemy->AddKey(second);
    EXPECT_FALSE(enemy->TryGetKey<FloatKey>("Target", floatKey));
    EXPECT_EQ(floatKey, nullptr);
    std::shared_ptr<IntKey> intKey;
    EXPECT_TRUE(enemy->TryGetKey("Target", intKey));
    EXPECT_EQ(intKey, enemyTarget);
}

TEST_F(BlackboardTest, ContainsAndTheIndexer) {
    EXPECT_TRUE(enemy->Contains("Self", true));
    EXPECT_FALSE(enemy->Contains("Self", false));
    EXPECT_TRUE(enemy->Contains("Speed", false));
    EXPECT_EQ((*enemy)["Target"], enemyTarget);

    try {
        (void)(*enemy)["Self"];
        FAIL() << "the indexer must not search the parent";
    } catch (const Engine::KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Key with [Self] not found in Enemy blackboard.");
    }
    // The message stays fixed; what the blackboard has comes with it where the error is logged.
    try {
        (void)(*enemy)["Sped"];
        FAIL() << "no key Sped";
    } catch (const Engine::KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Key with [Sped] not found in Enemy blackboard.");
        EXPECT_EQ(
            Engine::Describe(error),
            "Key with [Sped] not found in Enemy blackboard. (the blackboard's keys: Target, Speed; did you "
            "mean \"Speed\"?)");
    }
}

TEST_F(BlackboardTest, CloneSharesSyncedKeysAndResetsTheRest) {
    enemyTarget->SetValue(5);
    enemyTarget->SetCategory("Combat");
    enemyTarget->SetDescription("What to shoot");
    shared->SetValue(1.0f);

    const std::shared_ptr<Blackboard> first = enemy->Clone();
    const std::shared_ptr<Blackboard> second = enemy->Clone();
    EXPECT_EQ(first->GetName(), "Enemy");
    ASSERT_EQ(first->GetKeys().size(), 2u);

    const auto& target = first->GetKeys()[0];
    EXPECT_NE(target, enemyTarget);
    ASSERT_TRUE(target->IsExactly<IntKey>());
    EXPECT_EQ(target->GetName(), "Target");
    EXPECT_EQ(static_cast<IntKey&>(*target).GetValue(), 0) << "only the name travels";
    EXPECT_EQ(target->GetCategory(), "");
    EXPECT_EQ(target->GetDescription(), "");

    // The parent chain is cloned too: private copies, except the synced key.
    ASSERT_NE(first->GetParent(), nullptr);
    EXPECT_NE(first->GetParent(), base);
    EXPECT_NE(first->GetParent(), second->GetParent());
    EXPECT_EQ(first->GetParent()->GetName(), "Base");
    const Blackboard::KeyList& parentKeys = first->GetParent()->GetKeys();
    ASSERT_EQ(parentKeys.size(), 3u);
    EXPECT_NE(parentKeys[1], self);
    EXPECT_TRUE(parentKeys[1]->IsExactly<SelfKey>());
    EXPECT_EQ(parentKeys[2], shared);
    EXPECT_EQ(second->GetParent()->GetKeys()[2], shared);

    std::shared_ptr<FloatKey> sharedInFirst;
    ASSERT_TRUE(first->TryFindKey("Shared", sharedInFirst));
    // Shared sits on the cloned parent, so this write goes through the clone's own chain and still
    // lands in the asset's key object.
    sharedInFirst->SetValue(7.0f);
    EXPECT_EQ(shared->GetValue(), 7.0f) << "a synced write is seen by the asset and every clone";
}

TEST_F(BlackboardTest, IsNestedFollowsIdentityUpTheChain) {
    EXPECT_TRUE(enemy->IsNested(enemy));
    EXPECT_TRUE(enemy->IsNested(base));
    EXPECT_FALSE(base->IsNested(enemy));
    EXPECT_FALSE(enemy->IsNested(enemy->Clone()));
    EXPECT_FALSE(enemy->IsNested(nullptr));
}

TEST_F(BlackboardTest, EditingTheKeyList) {
    // The list goes from Target, Speed to Target, Speed, Speed and then, through the mutable
    // reference from GetKeys(), to Target, Speed, Speed, Added.
    enemy->AddKey(speed);  // the same object twice is accepted
    enemy->GetKeys().push_back(MakeKey<BoolKey>("Added"));
    EXPECT_EQ(enemy->GetKeys().size(), 4u);

    enemy->DeleteKey(speed);
    // Target, Speed, Added remain. Had both occurrences gone, index 1 would be Added.
    EXPECT_EQ(Objects(enemy->GetKeys())[1], speed.get()) << "only the first occurrence goes";
    EXPECT_EQ(enemy->GetKeys().size(), 3u);
    enemy->DeleteKey(baseTarget);  // not in this list: nothing happens
    EXPECT_EQ(enemy->GetKeys().size(), 3u);
}

TEST_F(BlackboardTest, ParentChainsCannotLoop) {
    // Enemy already has Base as parent, so this link would make Base its own grandparent and a
    // walk up the chain would never end.
    EXPECT_THROW(base->SetParent(enemy), Engine::InvalidOperationError);
    EXPECT_THROW(enemy->SetParent(enemy), Engine::InvalidOperationError);
    EXPECT_EQ(base->GetParent(), nullptr);
}

}  // namespace
}  // namespace Valmora::Ostrel
