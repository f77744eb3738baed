#pragma once

#include <memory>

#include "blackboard/Key.h"
#include "engine/core/Mathf.h"
#include "nodes/physics/CastRay.h"
#include "nodes/physics/PhysicsCast2DTask.h"

namespace Valmora::Ostrel::Nodes {

/// A 2D cast from the position in `origin` towards the point in `direction`, up to
/// `maxDistance` (unlimited by default). Both keys are a transform (x and y of its world
/// position) or a `Vector2Key`; `direction` names a point to aim at. An origin that gives no
/// position casts from (0, 0); an aim point that gives none, or one within 1e-5 of the origin,
/// gives no direction, and the cast hits nothing.
class DirectedCast2DTask : public PhysicsCast2DTask {
    ENGINE_OBJECT(DirectedCast2DTask, PhysicsCast2DTask)

public:
    ~DirectedCast2DTask() override;

    /// The origin and unit direction of the cast.
    [[nodiscard]] CastRay2D CalculateRay() const;

    void SetOrigin(std::shared_ptr<Key> key) { origin = std::move(key); }
    void SetDirection(std::shared_ptr<Key> key) { direction = std::move(key); }
    void SetMaxDistance(float value) { maxDistance = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const final { return origin && direction; }
    [[nodiscard]] Engine::GameObject* Cast() final;
    /// The member's shape swept along `ray`, which has a direction.
    [[nodiscard]] virtual Engine::RaycastHit2D CastAlong(const CastRay2D& ray) const = 0;

    float maxDistance = Engine::Mathf::kInfinity;

private:
    std::shared_ptr<Key> origin;     // a transform key or a Vector2Key
    std::shared_ptr<Key> direction;  // a transform key or a Vector2Key: the point aimed at
};

}  // namespace Valmora::Ostrel::Nodes
