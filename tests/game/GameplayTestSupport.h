#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/DamageWeapon.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/Projectile.h"
#include "tests/game/GameTestSupport.h"

namespace GameTest {

/// A level scene built in the test, with helpers for the objects the gameplay rules act on.
/// Frames are a quarter second long, so game time sums exactly.
class LevelFixture : public GameFixture {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        GameFixture::SetUp();
        scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Level", 1));
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) Frame(kFrame);
    }

    Engine::GameObject& Make(const std::string& name, const Engine::Vector3& at = {},
                             const std::string& tag = {}) {
        Engine::GameObject& object = scene->CreateGameObject(name);
        object.GetTransform().SetPosition(at);
        if (!tag.empty()) object.SetTag(tag);
        return object;
    }

    /// A flying projectile template: trigger sphere tagged "Bollet", weightless body, the damage it
    /// carries (none for `std::nullopt`) and its stray-removal component.
    std::shared_ptr<Engine::Template> ProjectileTemplate(std::optional<int> damage = 10) {
        Engine::GameObject& shot = Make("Shot", {}, "Bollet");
        auto& sphere = shot.AddComponent<Engine::SphereCollider>();
        sphere.radius = 0.1f;
        sphere.isTrigger = true;
        shot.AddComponent<Engine::Rigidbody>().useGravity = false;
        if (damage) shot.AddComponent<DamageWeapon>().Damage = *damage;
        shot.AddComponent<Projectile>();
        auto made = Engine::Template::FromObject(shot);
        Engine::DestroyImmediate(&shot);
        return made;
    }

    /// Lets `health` be touched by a fresh projectile, as the physics step would report it.
    void Hit(HealthManager& health, std::optional<int> damage) {
        if (!shotTemplate[damage.has_value()]) shotTemplate[damage.has_value()] = ProjectileTemplate(damage);
        Engine::GameObject& shot = shotTemplate[damage.has_value()]->Instantiate();
        if (DamageWeapon* carried = shot.GetComponent<DamageWeapon>(); carried && damage)
            carried->Damage = *damage;
        Engine::ComponentCalls::TriggerEnter(health, *shot.GetComponent<Engine::Collider>());
    }

    /// Reports `touched` entering `receiver`'s trigger volume.
    static void Touch(Engine::Component& receiver, Engine::GameObject& touched) {
        Engine::ComponentCalls::TriggerEnter(receiver, *touched.GetComponent<Engine::Collider>());
    }

    /// Active objects tagged `tag` (those destroyed this frame still count until its end).
    std::size_t Tagged(const std::string& tag) const {
        std::vector<Engine::GameObject*> found;
        scene->FindGameObjectsWithTag(tag, found);
        return found.size();
    }

    Engine::Scene* scene = nullptr;
    std::shared_ptr<Engine::Template> shotTemplate[2];
};

}  // namespace GameTest
