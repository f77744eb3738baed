#pragma once

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace Valmora::Ostrel::PerceptionSystem {

/// Makes its scene object perceivable: agents' sight finds it through the collider on the same
/// object (add the collider first; at most one source per object).
///
/// The source registers its collider with `AIPerceptionSourceUtility` when it is created and
/// removes it when it is destroyed (also when its scene unloads). A disabled source stays
/// registered; whether sight still finds it depends on its collider being in the physics world.
class AIPerceptionSource final : public Engine::Component {
    ENGINE_OBJECT(AIPerceptionSource, Engine::Component)

public:
    AIPerceptionSource() = default;
    ~AIPerceptionSource() override;

    /// Whether agents may see it (default true).
    [[nodiscard]] bool IsObservable() const { return observable; }
    void IsObservable(bool value) { observable = value; }
    /// The collider found on this object at creation, or null (none, or since destroyed).
    [[nodiscard]] Engine::Collider* GetCollider() const { return collider.Get(); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool observable = true;
    Engine::Handle<Engine::Collider> collider;  // run-time
    // The pointer the registry knows this source by, kept so that it can be removed even after
    // the collider itself was destroyed.
    const Engine::Collider* registeredCollider = nullptr;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
