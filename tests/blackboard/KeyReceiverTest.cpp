/*
 * Checks that a receiver writes its configured value into a key, and that the key's own equality
 * rule then decides whether subscribers are told. Named makes keys with their default value, and
 * Watched adds a counter to such a key, so a test applies receivers and reads both the value and
 * the number of changes. The order of the Apply calls matters, because the expected counts build
 * on one another. Further tests cover keys of the wrong class, where an exception must leave the
 * key unwritten, and the description text.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blackboard/KeyReceiver.h"
#include "blackboard/KeyReceivers.h"
#include "blackboard/KeyTypeMismatchError.h"
#include "blackboard/Keys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel {
namespace {

template <class K>
std::shared_ptr<K> Named(const std::string& name) {
    // The value is left at its default, and tests rely on that: a new BoolKey holds false, a
    // FloatKey 0 and a StringKey none.
    auto key = std::make_shared<K>();
    key->SetName(name);
    return key;
}

// Counts the change notifications of one key.
template <class K>
struct Watched {
    // The callback captures this and is not unsubscribed. A Watched must therefore stay where it
    // was built, since a copy would share the key while the original kept counting, and the key
    // must not change after the Watched is gone.
    explicit Watched(const std::string& name) : key(Named<K>(name)) {
        key->SubscribeValueChanged([this] { ++changes; });
    }
    std::shared_ptr<K> key;
    int changes = 0;
};

TEST(KeyReceiverTest, WritesThroughSetValueSoOnlyRealChangesNotify) {
    Watched<IntKey> ammo("Ammo");
    // Apply leaves the receiver unchanged, so one const receiver can serve several writes.
    const IntReceiver thirty(30);
    thirty.Apply(ammo.key.get());
    EXPECT_EQ(ammo.key->GetValue(), 30);
    EXPECT_EQ(ammo.changes, 1);
    thirty.Apply(ammo.key.get());
    EXPECT_EQ(ammo.changes, 1) << "writing the value the key holds notifies nobody";

    Watched<BoolKey> alerted("Alerted");
    // A new key already holds false, so this write changes nothing and the count stays at 0.
    BoolReceiver(false).Apply(alerted.key.get());
    EXPECT_EQ(alerted.changes, 0);
    BoolReceiver(true).Apply(alerted.key.get());
    EXPECT_TRUE(alerted.key->GetValue());
    EXPECT_EQ(alerted.changes, 1);

    Watched<FloatKey> speed("Speed");
    FloatReceiver(2.5f).Apply(speed.key.get());
    EXPECT_EQ(speed.key->GetValue(), 2.5f);

    // A vector within the key's tolerance is the same value: the old one stays.
    Watched<Vector3Key> goal("Goal");
    // The second vector differs by about 1e-6 on z, a squared distance near 1e-12 and far inside
    // the tolerance. Exact equality with the first vector and a count of 1 together show that the
    // second write was dropped, not stored silently.
    VectorReceiver(Engine::Vector3{1, 2, 3}).Apply(goal.key.get());
    VectorReceiver(Engine::Vector3{1, 2, 3.000001f}).Apply(goal.key.get());
    EXPECT_TRUE(goal.key->GetValue().ExactlyEquals(Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(goal.changes, 1);
}

TEST(KeyReceiverTest, StringReceiverWritesTextOrNone) {
    // The key goes from none to none, to "", to "Go" and back to none. Only the first of these
    // four writes is no change, so the final count is 3.
    Watched<StringKey> order("Order");
    StringReceiver().Apply(order.key.get());
    EXPECT_EQ(order.changes, 0) << "none over none";
    StringReceiver(std::string()).Apply(order.key.get());
    EXPECT_TRUE(order.key->HasValue()) << "the empty text is a text";
    EXPECT_EQ(order.changes, 1);
    StringReceiver("Go").Apply(order.key.get());
    EXPECT_EQ(order.key->GetOptional(), std::optional<std::string>("Go"));
    StringReceiver(std::nullopt).Apply(order.key.get());
    EXPECT_FALSE(order.key->HasValue());
    EXPECT_EQ(order.changes, 3);
}

// Gives each transform test a fresh active scene. The manager owns it, and the fixture only
// borrows the pointer.
class TransformReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
    }

    Engine::Scene* scene = nullptr;
};

TEST_F(TransformReceiverTest, WritesTransformAndSelfKeysAndDescribesByObjectName) {
    Engine::GameObject& player = scene->CreateGameObject("Player");
    const TransformReceiver toPlayer{Engine::Handle<Engine::Transform>(player.GetTransform())};
    Watched<TransformKey> target("Target");
    toPlayer.Apply(target.key.get());
    EXPECT_EQ(target.key->GetValue().Get(), &player.GetTransform());
    EXPECT_EQ(target.changes, 1);

    const auto self = Named<SelfKey>("Self");
    toPlayer.Apply(self.get());
    EXPECT_EQ(self->GetValue().Get(), &player.GetTransform()) << "a self key is a transform key";

    // A default-constructed receiver carries an empty handle, so applying it clears the key, which
    // counts as the second change.
    TransformReceiver().Apply(target.key.get());
    EXPECT_TRUE(target.key->GetValue().IsEmpty());
    EXPECT_EQ(target.changes, 2);

    // The key is empty by now, yet the text names Player: it comes from the receiver's own handle.
    // An empty handle is shown as Null.
    EXPECT_EQ(toPlayer.GetDescription(target.key.get()), "Set Player to Target");
    EXPECT_EQ(TransformReceiver().GetDescription(target.key.get()), "Set Null to Target");
}

// The 16-bit key is refused by the 32-bit receiver although its class is also an integer one, and
// the 2D key by the 3D receiver. A null key gives the same error.
TEST(KeyReceiverTest, KeyOfAnotherClassOrNoKeyFailsWithTheMismatchMessage) {
    const IntReceiver intReceiver(1);
    const VectorReceiver vectorReceiver;
    const auto floatKey = Named<FloatKey>("Speed");
    const auto point2 = Named<Vector2Key>("Point");
    const auto shortKey = Named<ShortKey>("Small");
    const std::vector<std::pair<const KeyReceiver*, Key*>> mismatches = {{&intReceiver, floatKey.get()},
                                                                         {&intReceiver, shortKey.get()},
                                                                         {&intReceiver, nullptr},
                                                                         {&vectorReceiver, point2.get()}};
    for (const auto& [receiver, key] : mismatches) {
        try {
            receiver->Apply(key);
            ADD_FAILURE() << receiver->GetType().Name() << " accepted "
                          << (key ? key->GetType().Name() : "no key");
        } catch (const KeyTypeMismatchError& error) {
            EXPECT_STREQ(error.what(),
                         "The specified key type does not match the type of this KeyReceiver type.");
        }
    }
    // The receiver would have written 1, so the untouched default shows that the class check comes
    // before the write.
    EXPECT_EQ(floatKey->GetValue(), 0.0f) << "nothing written";
}

TEST(KeyReceiverTest, DescriptionsPutTheValueBeforeTheKeyName) {
    const auto alerted = Named<BoolKey>("Alerted");
    const auto ammo = Named<IntKey>("Ammo");
    const auto speed = Named<FloatKey>("Speed");
    const auto goal = Named<Vector3Key>("Goal");
    const auto order = Named<StringKey>("Order");

    // The text depends on the receiver's value and the key's name. Floats print in short form, 0.1
    // and not its longer stored expansion, vector components with two decimals, and text in
    // quotes. A null key gives the empty text where Apply would throw.
    EXPECT_EQ(BoolReceiver(true).GetDescription(alerted.get()), "Set True to Alerted");
    EXPECT_EQ(IntReceiver(-30).GetDescription(ammo.get()), "Set -30 to Ammo");
    EXPECT_EQ(FloatReceiver(0.1f).GetDescription(speed.get()), "Set 0.1 to Speed");
    EXPECT_EQ(VectorReceiver(Engine::Vector3{1, 2, 3.5f}).GetDescription(goal.get()),
              "Set (1.00, 2.00, 3.50) to Goal");
    EXPECT_EQ(StringReceiver("Go").GetDescription(order.get()), "Set \"Go\" to Order");
    EXPECT_EQ(BoolReceiver(true).GetDescription(nullptr), "");
    EXPECT_EQ(StringReceiver("Go").GetDescription(nullptr), "");
}

}  // namespace
}  // namespace Valmora::Ostrel
