/*
 * Reads both end positions afresh for each cast and passes them to the subclass's CastLine, with
 * one body serving the 3D and 2D worlds through Dimension.
 */
#include "nodes/physics/LineCast.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

template <class Dimension>
LineCast<Dimension>::~LineCast() = default;

template <class Dimension>
void LineCast<Dimension>::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("start", start);
    visit.Field("end", end);
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this override.
    Dimension::Base::VisitFields(visit);
}

template <class Dimension>
typename LineCast<Dimension>::Vector LineCast<Dimension>::PositionOf(const std::shared_ptr<Key>& key) {
    // Keeps its default value when the key gives no position, which is why the result is ignored.
    Vector position;
    (void)Dimension::ReadPosition(key, position);
    return position;
}

template <class Dimension>
typename LineCast<Dimension>::Ray LineCast<Dimension>::CalculateRay() const {
    return Ray::Towards(PositionOf(start), PositionOf(end));
}

template <class Dimension>
Engine::GameObject* LineCast<Dimension>::Cast() {
    // Passes the end points rather than CalculateRay's result, because a unit direction loses the
    // segment's length.
    return CastLine(PositionOf(start), PositionOf(end));
}

// The header declares these two extern, so other sources link against the code generated here.
template class LineCast<Cast3D>;
template class LineCast<Cast2D>;

}  // namespace Valmora::Ostrel::Nodes
