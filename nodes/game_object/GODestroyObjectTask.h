#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Destroys the scene object of `transform` after `delay` seconds of game time (at the end of this
/// frame without a delay), first detaching its children when `detachChildren` holds true.
class GODestroyObjectTask final : public TaskNode {
    ENGINE_OBJECT(GODestroyObjectTask, TaskNode)

public:
    /// "Destroy Object: " and the text of the `transform` key (or "None").
    [[nodiscard]] std::string GetDescription() const override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<FloatKey> delay;          // may be a local constant
    std::shared_ptr<BoolKey> detachChildren;  // may be a local constant
};

}  // namespace Valmora::Ostrel::Nodes
