#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Puts the body to sleep until something touches or wakes it. Fails when the target has no 3D body.
class SleepTask final : public RigidbodyTask {
    ENGINE_OBJECT(SleepTask, RigidbodyTask)

public:
    SleepTask() = default;
    ~SleepTask() override;

protected:
    void Apply(Engine::Rigidbody& body) override;
};

}  // namespace Valmora::Ostrel::Nodes
