#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
}

/// Removes a fired projectile that hit no character: when its trigger touches a solid collider
/// (a wall, a crate, a closed door) or once it has flown `lifeTime` seconds. Characters remove
/// the projectiles that hit them themselves, so this only keeps strays from piling up.
class Projectile final : public Engine::Component {
    ENGINE_OBJECT(Projectile, Engine::Component)

public:
    /// The character that fired it: contacts with its own colliders (the muzzle sits inside or
    /// next to them) do not end the flight.
    void SetShooter(Engine::Transform* root);
    [[nodiscard]] const Engine::Transform* GetShooter() const;
    /// Where the shooter stood when it fired (its position at `SetShooter`).
    [[nodiscard]] const Engine::Vector3& GetOrigin() const { return origin; }

    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Seconds of flight before the projectile is removed.
    float lifeTime = 3.0f;

protected:
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Handle<Engine::Transform> shooter;  // run-time
    Engine::Vector3 origin;                     // run-time
    float age = 0.0f;                           // run-time
};
