/*
 * Tests the helpers that read a plain value from a key whose class the caller does not know. They
 * report success as a bool and deliver the value through an output argument, which is reset to
 * zero, null or empty text on the failures checked here; several tests fill it with a leftover
 * value first to prove that. The fixture offers keys of several classes and an agent under a
 * shifted parent, so that local and world positions differ.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "blackboard/KeyUtilities.h"
#include "blackboard/Keys.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Valmora::Ostrel {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Sets no name, since these tests look only at a key's class and value.
template <class K, class V>
std::shared_ptr<K> Holding(V value) {
    auto key = std::make_shared<K>();
    key->SetValue(value);
    return key;
}

// Compares without tolerance, which works because the coordinates are small whole numbers that
// floats represent exactly. The components are printed by hand to make a failure readable.
void ExpectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_TRUE(actual.ExactlyEquals(expected)) << actual.x << ", " << actual.y << ", " << actual.z;
}

class KeyUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Scene& scene = Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
        Engine::GameObject& parent = scene.CreateGameObject("Parent");
        // With the parent at x = 10 and the agent at local (1, 2, 3), the agent's world position
        // is (11, 2, 3). The local position is set after the parent, so it is relative to that
        // parent whatever parenting did to it.
        parent.GetTransform().SetPosition(Vector3{10, 0, 0});
        Engine::GameObject& agent = scene.CreateGameObject("Agent");
        agent.GetTransform().SetParent(&parent.GetTransform(), false);
        agent.GetTransform().SetLocalPosition(Vector3{1, 2, 3});
        transform = &agent.GetTransform();
        placed = Holding<SelfKey>(Engine::Handle<Engine::Transform>(transform));
    }

    // Borrowed: the agent's transform belongs to the scene, which the manager owns.
    Engine::Transform* transform = nullptr;
    std::shared_ptr<SelfKey> placed;
    // Has the right class for a transform but holds none, the case on which the helpers differ.
    // This key and those below need no scene, so they can be created before SetUp runs.
    std::shared_ptr<TransformKey> unset = std::make_shared<TransformKey>();
    std::shared_ptr<Vector2Key> flat = Holding<Vector2Key>(Vector2{4, 5});
    std::shared_ptr<Vector3Key> point = Holding<Vector3Key>(Vector3{7, 8, 9});
    std::shared_ptr<IntKey> count = Holding<IntKey>(7);
    std::shared_ptr<FloatKey> ratio = Holding<FloatKey>(1.5f);
};

TEST_F(KeyUtilitiesTest, NumbersOnlyFromTheirOwnClass) {
    // The leftover 99 shows that a failed read writes 0 and does not leave the old number behind.
    // A null key also just gives false here.
    std::int32_t i = 99;
    float f = 99.0f;
    EXPECT_TRUE(KeyUtilities::TryGetInt(count, i));
    EXPECT_EQ(i, 7);
    EXPECT_FALSE(KeyUtilities::TryGetInt(ratio, i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(KeyUtilities::TryGetFloat(ratio, f));
    EXPECT_EQ(f, 1.5f);
    f = 99.0f;
    EXPECT_FALSE(KeyUtilities::TryGetFloat(count, f)) << "an IntKey is not a float";
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(KeyUtilities::TryGetInt(nullptr, i));
}

TEST_F(KeyUtilitiesTest, TransformsIncludingSelfKeysAndNone) {
    Engine::Transform* out = nullptr;
    EXPECT_TRUE(KeyUtilities::TryGetTransform(placed, out));
    EXPECT_EQ(out, transform);
    // Set to a live pointer again, so that the null afterwards must come from the call. The result
    // is true because the key has the right class; callers still have to check the pointer before
    // using it.
    out = transform;
    EXPECT_TRUE(KeyUtilities::TryGetTransform(unset, out)) << "true even though it holds none";
    EXPECT_EQ(out, nullptr);
    out = transform;
    EXPECT_FALSE(KeyUtilities::TryGetTransform(point, out));
    EXPECT_EQ(out, nullptr);
}

TEST_F(KeyUtilitiesTest, PositionsByKeyClassAndSpace) {
    Vector3 p3;
    // Without a space argument the world position is returned. A 2D key is accepted too and gets z
    // = 0.
    EXPECT_TRUE(KeyUtilities::TryGetPosition(placed, p3));
    ExpectExactly(p3, Vector3{11, 2, 3});
    EXPECT_TRUE(KeyUtilities::TryGetPosition(placed, Space::Local, p3));
    ExpectExactly(p3, Vector3{1, 2, 3});
    EXPECT_TRUE(KeyUtilities::TryGetPosition(flat, p3));
    ExpectExactly(p3, Vector3{4, 5, 0});
    EXPECT_TRUE(KeyUtilities::TryGetPosition(point, p3));
    ExpectExactly(p3, Vector3{7, 8, 9});
    p3 = Vector3{1, 1, 1};
    // A transform key that holds none has no position, so this fails, although TryGetTransform
    // succeeds on the same key.
    EXPECT_FALSE(KeyUtilities::TryGetPosition(unset, p3));
    ExpectExactly(p3, Vector3{0, 0, 0});
    EXPECT_FALSE(KeyUtilities::TryGetPosition(count, p3));

    Vector2 p2{1, 1};
    // The 2D variant refuses a Vector3Key and does not drop its z, yet it does accept a transform
    // and keeps x and y, so (11, 2, 3) gives (11, 2). The 3D variant refuses a Vector2Key in the
    // same way.
    EXPECT_FALSE(KeyUtilities::TryGetPosition2D(point, p2)) << "a Vector3Key is not a 2D position";
    EXPECT_TRUE(p2.ExactlyEquals(Vector2{0, 0}));
    EXPECT_TRUE(KeyUtilities::TryGetPosition2D(placed, Space::World, p2));
    EXPECT_TRUE(p2.ExactlyEquals(Vector2{11, 2}));
    EXPECT_TRUE(KeyUtilities::TryGetPosition2D(flat, p2));
    EXPECT_TRUE(p2.ExactlyEquals(Vector2{4, 5}));

    EXPECT_FALSE(KeyUtilities::TryGetPosition3D(flat, p3)) << "a Vector2Key is not a 3D position";
    EXPECT_TRUE(KeyUtilities::TryGetPosition3D(point, p3));
    EXPECT_TRUE(KeyUtilities::TryGetPosition3D(placed, Space::Local, p3));
    ExpectExactly(p3, Vector3{1, 2, 3});
}

TEST_F(KeyUtilitiesTest, CastValueWantsTheValuesOwnType) {
    std::int32_t i = 0;
    float f = 5.0f;
    // The output's type decides: 7 can be read as a 32-bit integer, but not as a float, which is
    // reset to 0.
    EXPECT_TRUE(KeyUtilities::TryCastValueTo(count, i));
    EXPECT_EQ(i, 7);
    EXPECT_FALSE(KeyUtilities::TryCastValueTo(count, f)) << "no number conversions";
    EXPECT_EQ(f, 0.0f);

    Engine::Transform* out = nullptr;
    Engine::Component* component = nullptr;
    EXPECT_TRUE(KeyUtilities::TryCastValueTo(placed, out));
    EXPECT_EQ(out, transform);
    // A transform is also a component, so a pointer to the base type can receive it. The unset key
    // gives false here, unlike with TryGetTransform.
    EXPECT_TRUE(KeyUtilities::TryCastValueTo(placed, component)) << "a derived object counts";
    EXPECT_FALSE(KeyUtilities::TryCastValueTo(unset, out));

    std::string text = "old";
    EXPECT_FALSE(KeyUtilities::TryCastValueTo(std::make_shared<StringKey>(), text)) << "none gives false";
    EXPECT_EQ(text, "");

    // An output of type Value takes whatever the key holds, with the original type still inside.
    Engine::Value any;
    EXPECT_TRUE(KeyUtilities::TryCastValueTo(point, any));
    EXPECT_NE(any.TryGet<Vector3>(), nullptr);

    // A null key is an error for this helper and throws, where TryGetInt returns false. The
    // variable gives the null a pointer type for the call.
    const Key* none = nullptr;
    EXPECT_THROW(KeyUtilities::TryCastValueTo(none, i), Engine::NullArgumentError);
}

}  // namespace
}  // namespace Valmora::Ostrel
