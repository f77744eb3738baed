#pragma once

// A physics scene with helpers to place seeing agents and perceivable sources.

#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "framework/FrameworkTypes.h"
#include "perception/AIPerception.h"
#include "perception/AIPerceptionSightConfig.h"
#include "perception/AIPerceptionSource.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace Valmora::Ostrel::Testing {

class PerceptionTest : public EngineTest::PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        RegisterFrameworkTypes();
    }

    /// An agent at `position` facing +z whose perception (of class `P`) has one sight config:
    /// eye 1 m up, so an agent on the ground looks along y = 1.
    template <class P = PerceptionSystem::AIPerception>
    P& Agent(const std::string& name, const Engine::Vector3& position,
             std::shared_ptr<PerceptionSystem::AIPerceptionSightConfig> sight = nullptr) {
        if (!sight) sight = DefaultSight();
        Engine::GameObject& object = scene->CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        // Inactive while configured, as a scene file sets fields before components are created.
        object.SetActive(false);
        auto& perception = object.AddComponent<P>();
        perception.SetConfigs({sight});
        object.SetActive(true);
        return perception;
    }

    static std::shared_ptr<PerceptionSystem::AIPerceptionSightConfig> DefaultSight() {
        auto sight = std::make_shared<PerceptionSystem::AIPerceptionSightConfig>();
        sight->heightOffset = 1.0f;
        return sight;
    }

    /// A perceivable ball of `radius` at `position`.
    PerceptionSystem::AIPerceptionSource& Source(const std::string& name, const Engine::Vector3& position,
                                                 float radius = 0.25f, int layer = 0) {
        Engine::GameObject& object = Sphere(name, position, radius, layer);
        return object.AddComponent<PerceptionSystem::AIPerceptionSource>();
    }

    static PerceptionSystem::AIPerceptionSightConfig& SightOf(
        const PerceptionSystem::AIPerception& perception) {
        return *perception.GetConfig<PerceptionSystem::AIPerceptionSightConfig>();
    }
    /// What the agent's sight finds now, with every moved transform seen by the physics world.
    static PerceptionSystem::AIPerceptionSource* Look(const PerceptionSystem::AIPerception& perception) {
        Engine::Physics::SyncTransforms();
        return SightOf(perception).FindSource();
    }
};

}  // namespace Valmora::Ostrel::Testing
