/*
 * Shared fixture base that creates a named object with one box or sphere collider in the test's
 * scene. The returned reference lets a test add a Rigidbody, parent the object or alter the
 * collider.
 */
#pragma once

#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/engine/EngineTestSupport.h"

namespace EngineTest {

/// A scene test with helpers that build physics objects.
class PhysicsSceneTest : public SceneTest {
protected:
    // size holds full edge lengths, not half extents: height 1 centred at y = -0.5 puts the top at
    // y = 0. Without a Rigidbody added by the caller, the object is a bare collider.
    Engine::GameObject& Box(const std::string& name, const Engine::Vector3& position,
                            const Engine::Vector3& size, int layer = 0, bool trigger = false) {
        Engine::GameObject& object = scene->CreateGameObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return object;
    }
    // The radius is in local units, so a later scale on the object would change the world size.
    Engine::GameObject& Sphere(const std::string& name, const Engine::Vector3& position, float radius,
                               int layer = 0, bool trigger = false) {
        Engine::GameObject& object = scene->CreateGameObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& sphere = object.AddComponent<Engine::SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return object;
    }
};

}  // namespace EngineTest
