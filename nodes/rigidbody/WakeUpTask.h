#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Wakes the body. Fails when the target has no 3D body.
class WakeUpTask final : public RigidbodyTask {
    ENGINE_OBJECT(WakeUpTask, RigidbodyTask)

public:
    WakeUpTask() = default;
    ~WakeUpTask() override;

protected:
    void Apply(Engine::Rigidbody& body) override;
};

}  // namespace Valmora::Ostrel::Nodes
