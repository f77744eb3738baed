#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using Engine::Collider;
using Engine::Vector3;

/// Writes "+Other" / "-Other" for every trigger enter / exit it receives.
class TriggerLog final : public Engine::Component {
    ENGINE_OBJECT(TriggerLog, Engine::Component)

public:
    std::vector<std::string>* log = nullptr;

protected:
    void OnTriggerEnter(Collider& other) override { Write('+', other); }
    void OnTriggerExit(Collider& other) override { Write('-', other); }

private:
    void Write(char sign, Collider& other) { log->push_back(GetObjectName() + sign + other.GetObjectName()); }
};

class PhysicsTriggerTest : public EngineTest::PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        // A character: a capsule controller and a sensing volume on a child.
        character = &scene->CreateGameObject("Character");
        auto& controller = character->AddComponent<Engine::CharacterController>();
        controller.center = {0, 1, 0};
        character->AddComponent<TriggerLog>().log = &log;
        sensor = &Sphere("Sensor", {0, 1, 0}, 3.0f, 0, true);
        sensor->GetTransform().SetParent(&character->GetTransform());
        sensor->AddComponent<TriggerLog>().log = &log;
    }

    Engine::GameObject& Projectile(const std::string& name, const Vector3& at) {
        Engine::GameObject& shot = Sphere(name, at, 0.1f, 0, true);
        shot.SetTag("Bollet");
        auto& body = shot.AddComponent<Engine::Rigidbody>();
        body.useGravity = false;
        shot.AddComponent<TriggerLog>().log = &log;
        return shot;
    }

    std::vector<std::string> log;
    Engine::GameObject* character = nullptr;
    Engine::GameObject* sensor = nullptr;
};

TEST_F(PhysicsTriggerTest, ProjectilePushedThroughACharacterReportsEachBeginAndEndOnce) {
    Engine::GameObject& shot = Projectile("Shot", {0, 1, -6});
    Frame();
    // One push in the continuous mode: 300 N for one 0.02 s step on 1 kg is 6 m/s.
    shot.GetComponent<Engine::Rigidbody>()->AddForce({0, 0, 300});
    for (int i = 0; i < 150; ++i) Frame();

    EXPECT_NEAR(shot.GetTransform().GetPosition().z, -6.0f + 6.0f * 150 * 0.02f, 0.2f);
    const std::vector<std::string> expected = {
        "Sensor+Shot",    "Shot+Sensor",     // into the sensing volume
        "Character+Shot", "Shot+Character",  // into the character's capsule
        "Character-Shot", "Shot-Character",  // out of the capsule
        "Sensor-Shot",    "Shot-Sensor",     // out of the sensing volume
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Engine::PhysicsWorld::Get().GetTriggerPairCount(), 0);
}

TEST_F(PhysicsTriggerTest, ContactsEndOnceWhenASideIsDeactivatedOrDestroyed) {
    Engine::GameObject& resting = Projectile("Resting", {2, 1, 0});
    Engine::GameObject& doomed = Projectile("Doomed", {-2, 1, 0});
    Frame();
    ASSERT_EQ(log.size(), 4u);  // both entered the sensor, each side told
    log.clear();

    resting.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor-Resting", "Resting-Sensor"}));
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
    resting.SetActive(true);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor+Resting", "Resting+Sensor"}));
    log.clear();

    Engine::Destroy(&doomed);
    Frame();  // destroyed at the end of this frame
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor-Doomed", "Doomed-Sensor"}));
}

TEST_F(PhysicsTriggerTest, ABodysChildColliderIsReportedAndTheBodysObjectIsTold) {
    // A crate body whose two colliders sit on the body's object and on a child.
    Engine::GameObject& crate = scene->CreateGameObject("Crate");
    crate.GetTransform().SetPosition({0, 1, 8});
    auto& body = crate.AddComponent<Engine::Rigidbody>();
    body.isKinematic = true;
    crate.AddComponent<Engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    crate.AddComponent<TriggerLog>().log = &log;
    Engine::GameObject& handle = Box("Handle", {0, 1, 7}, {0.5f, 0.5f, 0.5f});
    handle.GetTransform().SetParent(&crate.GetTransform());
    handle.AddComponent<TriggerLog>().log = &log;
    Frame();
    EXPECT_TRUE(log.empty());

    // Moved by code so that only the child enters the sensor.
    crate.GetTransform().SetPosition({0, 1, 3.6f});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor+Handle", "Handle+Sensor", "Crate+Sensor"}));
}

}  // namespace
