#pragma once

#include "nodes/physics/LineCast.h"

namespace Valmora::Ostrel::Nodes {

/// Casts the 3D segment between `start` and `end`; on a hit sends `message` to the object hit and
/// succeeds.
class LineCastTask final : public LineCast<Cast3D> {
    ENGINE_OBJECT(LineCastTask, LineCast<Cast3D>)

public:
    LineCastTask() = default;
    ~LineCastTask() override;

protected:
    [[nodiscard]] Engine::GameObject* CastLine(const Vector& from, const Vector& to) const override;
};

}  // namespace Valmora::Ostrel::Nodes
