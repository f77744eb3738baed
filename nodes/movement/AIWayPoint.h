#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Valmora::Ostrel {

/// Marks one point of a patrol route: the `AIWay` on the same object or an ancestor collects it
/// when that way is created. The point is where its transform is, read each time it is asked.
class AIWayPoint final : public Engine::Component {
    ENGINE_OBJECT(AIWayPoint, Engine::Component)

public:
    ~AIWayPoint() override;

    /// The point's world position.
    [[nodiscard]] Engine::Vector3 GetPosition() const;
};

}  // namespace Valmora::Ostrel
