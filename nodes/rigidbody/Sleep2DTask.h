#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Puts the body to sleep until something touches or wakes it. Fails when the target has no 2D body.
class Sleep2DTask final : public Rigidbody2DTask {
    ENGINE_OBJECT(Sleep2DTask, Rigidbody2DTask)

public:
    Sleep2DTask() = default;
    ~Sleep2DTask() override;

protected:
    void Apply(Engine::Rigidbody2D& body) override;
};

}  // namespace Valmora::Ostrel::Nodes
