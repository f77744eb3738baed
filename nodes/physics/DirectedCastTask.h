#pragma once

#include <memory>

#include "blackboard/Key.h"
#include "engine/core/Mathf.h"
#include "nodes/physics/CastRay.h"
#include "nodes/physics/PhysicsCastTask.h"

namespace Valmora::Ostrel::Nodes {

/// A 3D cast from the position in `origin` towards the point in `direction`, up to
/// `maxDistance` (unlimited by default). Both keys are a transform (its world position) or a
/// `Vector3Key`; `direction` names a point to aim at, not a vector. An origin that gives no
/// position casts from the world origin; an aim point that gives none, or one within 1e-5 of the
/// origin, gives no direction, and the cast hits nothing.
class DirectedCastTask : public PhysicsCastTask {
    ENGINE_OBJECT(DirectedCastTask, PhysicsCastTask)

public:
    ~DirectedCastTask() override;

    /// The origin and unit direction of the cast.
    [[nodiscard]] CastRay3D CalculateRay() const;

    void SetOrigin(std::shared_ptr<Key> key) { origin = std::move(key); }
    void SetDirection(std::shared_ptr<Key> key) { direction = std::move(key); }
    void SetMaxDistance(float value) { maxDistance = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const final { return origin && direction; }
    [[nodiscard]] Engine::GameObject* Cast() final;
    /// The member's shape swept along `ray`, which has a direction.
    [[nodiscard]] virtual bool CastAlong(const CastRay3D& ray, Engine::RaycastHit& hit) const = 0;

    float maxDistance = Engine::Mathf::kInfinity;

private:
    std::shared_ptr<Key> origin;     // a transform key or a Vector3Key
    std::shared_ptr<Key> direction;  // a transform key or a Vector3Key: the point aimed at
};

}  // namespace Valmora::Ostrel::Nodes
