#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/physics/Physics.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Applies an explosion force of `explosionForce` from the world point `explosionPosition`, fading out
/// to `explosionRadius`, lifted by `upwardsModifier`. Fails without `explosionForce`,
/// `explosionPosition` or `explosionRadius`, or when the target has no 3D body.
class AddExplosionForceTask final : public RigidbodyTask {
    ENGINE_OBJECT(AddExplosionForceTask, RigidbodyTask)

public:
    AddExplosionForceTask() = default;
    ~AddExplosionForceTask() override;

    void SetExplosionForce(std::shared_ptr<FloatKey> value) { explosionForce = std::move(value); }
    void SetExplosionPosition(std::shared_ptr<Vector3Key> value) { explosionPosition = std::move(value); }
    void SetExplosionRadius(std::shared_ptr<FloatKey> value) { explosionRadius = std::move(value); }
    void SetUpwardsModifier(float value) { upwardsModifier = value; }
    void SetMode(Engine::ForceMode value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody& body) override;

private:
    std::shared_ptr<FloatKey> explosionForce;
    std::shared_ptr<Vector3Key> explosionPosition;
    std::shared_ptr<FloatKey> explosionRadius;
    float upwardsModifier = 0.0f;
    Engine::ForceMode mode = Engine::ForceMode::Force;
};

}  // namespace Valmora::Ostrel::Nodes
