/*
 * Turns two position keys into a ray and hands it to the derived class's sweep, with one body
 * serving both dimensions. The ray is rebuilt on every cast, so it follows keys whose positions
 * change.
 */
#include "nodes/physics/DirectedCast.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

template <class Dimension>
DirectedCast<Dimension>::~DirectedCast() = default;

template <class Dimension>
void DirectedCast<Dimension>::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("origin", origin);
    visit.Field("direction", direction);
    visit.Field("maxDistance", maxDistance);
    Dimension::Base::VisitFields(visit);
}

template <class Dimension>
typename DirectedCast<Dimension>::Ray DirectedCast<Dimension>::CalculateRay() const {
    Vector from;
    (void)Dimension::ReadPosition(origin, from);  // the world origin when it gives none
    Vector aim;
    if (!Dimension::ReadPosition(direction, aim)) return {from, Vector::Zero()};
    // From (1, 0, 0) towards (4, 0, 4) the difference is (3, 0, 4), of length 5, so the direction
    // is (0.6, 0, 0.8).
    return Ray::Towards(from, aim);
}

template <class Dimension>
Engine::GameObject* DirectedCast<Dimension>::Cast() {
    const Ray ray = CalculateRay();
    return ray.HasDirection() ? CastAlong(ray) : nullptr;
}

// The template bodies live in this source file, so both dimensions must be instantiated here to
// satisfy the header's extern declarations.
template class DirectedCast<Cast3D>;
template class DirectedCast<Cast2D>;

}  // namespace Valmora::Ostrel::Nodes
