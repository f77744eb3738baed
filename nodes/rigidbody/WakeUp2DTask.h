#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Wakes the body. Fails when the target has no 2D body.
class WakeUp2DTask final : public Rigidbody2DTask {
    ENGINE_OBJECT(WakeUp2DTask, Rigidbody2DTask)

public:
    WakeUp2DTask() = default;
    ~WakeUp2DTask() override;

protected:
    void Apply(Engine::Rigidbody2D& body) override;
};

}  // namespace Valmora::Ostrel::Nodes
