#include "game/gameplay/Projectile.h"

#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/EnemyAI.h"

void Projectile::SetShooter(Engine::Transform* root) {
    shooter = Engine::Handle<Engine::Transform>(root);
    if (root) origin = root->GetPosition();
}

const Engine::Transform* Projectile::GetShooter() const {
    return shooter.Get();
}

void Projectile::Update() {
    age += Engine::Time::GetDeltaTime();
    if (age >= lifeTime) Engine::Destroy(&GetGameObject());
}

void Projectile::OnTriggerEnter(Engine::Collider& other) {
    // Sensing volumes, pickups and other projectiles are triggers: the shot flies through them.
    if (other.isTrigger) return;
    const Engine::Transform* root = shooter.Get();
    if (root && other.GetTransform().IsChildOf(*root)) return;
    // A player's shot that strikes a wall or a crate is heard by the enemies near the impact.
    if (root && root->GetGameObject().CompareTag("Player"))
        EnemyAI::HearShotsNear(GetTransform().GetPosition(), origin);
    Engine::Destroy(&GetGameObject());
}

void Projectile::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("lifeTime", lifeTime);
    Super::VisitFields(visit);
}
