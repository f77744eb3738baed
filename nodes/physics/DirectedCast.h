#pragma once

#include <memory>

#include "blackboard/Key.h"
#include "engine/core/Mathf.h"
#include "nodes/physics/CastDimension.h"
#include "nodes/physics/CastRay.h"

namespace Valmora::Ostrel::Nodes {

/// A cast from the position in `origin` towards the point in `direction`, up to `maxDistance`
/// (unlimited by default), in the world of `Dimension` (`Cast3D` or `Cast2D`). Both keys are a
/// transform (its world position; x and y in 2D) or a vector key of the dimension; `direction`
/// names a point to aim at, not a vector. An origin that gives no position casts from the world
/// origin; an aim point that gives none, or one within 1e-5 of the origin, gives no direction,
/// and the cast hits nothing.
template <class Dimension>
class DirectedCast : public Dimension::Base {
public:
    using Vector = typename Dimension::Vector;
    using Ray = CastRay<Vector>;

    ~DirectedCast() override;

    /// The origin and unit direction of the cast.
    [[nodiscard]] Ray CalculateRay() const;

    void SetOrigin(std::shared_ptr<Key> key) { origin = std::move(key); }
    void SetDirection(std::shared_ptr<Key> key) { direction = std::move(key); }
    void SetMaxDistance(float value) { maxDistance = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const final { return origin && direction; }
    [[nodiscard]] Engine::GameObject* Cast() final;
    /// The member's shape swept along `ray`, which has a direction: the object hit, or null.
    [[nodiscard]] virtual Engine::GameObject* CastAlong(const Ray& ray) const = 0;

    float maxDistance = Engine::Mathf::kInfinity;

private:
    std::shared_ptr<Key> origin;
    std::shared_ptr<Key> direction;  // the point aimed at
};

using DirectedCastTask = DirectedCast<Cast3D>;
using DirectedCast2DTask = DirectedCast<Cast2D>;

extern template class DirectedCast<Cast3D>;
extern template class DirectedCast<Cast2D>;

}  // namespace Valmora::Ostrel::Nodes
