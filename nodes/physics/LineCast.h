#pragma once

#include <memory>

#include "blackboard/Key.h"
#include "nodes/physics/CastDimension.h"
#include "nodes/physics/CastRay.h"

namespace Valmora::Ostrel::Nodes {

/// A cast along the segment from the position in `start` to the position in `end`, in the world
/// of `Dimension` (`Cast3D` or `Cast2D`). Each key is a transform or a vector key of the
/// dimension; one that gives no position reads as the world origin. A segment whose ends
/// coincide tests only that point. Fails without either key.
template <class Dimension>
class LineCast : public Dimension::Base {
public:
    using Vector = typename Dimension::Vector;
    using Ray = CastRay<Vector>;

    ~LineCast() override;

    /// The start and the unit direction towards the end.
    [[nodiscard]] Ray CalculateRay() const;

    void SetStart(std::shared_ptr<Key> key) { start = std::move(key); }
    void SetEnd(std::shared_ptr<Key> key) { end = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const final { return start && end; }
    [[nodiscard]] Engine::GameObject* Cast() final;
    /// The object the segment from `from` to `to` hit, or null.
    [[nodiscard]] virtual Engine::GameObject* CastLine(const Vector& from, const Vector& to) const = 0;

private:
    [[nodiscard]] static Vector PositionOf(const std::shared_ptr<Key>& key);

    std::shared_ptr<Key> start;
    std::shared_ptr<Key> end;
};

extern template class LineCast<Cast3D>;
extern template class LineCast<Cast2D>;

}  // namespace Valmora::Ostrel::Nodes
