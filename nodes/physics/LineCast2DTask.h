#pragma once

#include "nodes/physics/LineCast.h"

namespace Valmora::Ostrel::Nodes {

/// Casts the 2D segment between `start` and `end`; on a hit sends `message` to the object hit and
/// succeeds.
class LineCast2DTask final : public LineCast<Cast2D> {
    ENGINE_OBJECT(LineCast2DTask, LineCast<Cast2D>)

public:
    LineCast2DTask() = default;
    ~LineCast2DTask() override;

protected:
    [[nodiscard]] Engine::GameObject* CastLine(const Vector& from, const Vector& to) const override;
};

}  // namespace Valmora::Ostrel::Nodes
