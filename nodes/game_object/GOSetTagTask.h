/*
 * Declares a task whose target comes from a key while the tag is plain text in the node, so the
 * target can change at run time through the key.
 */
#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the scene object's tag to `tag`.
class GOSetTagTask final : public TaskNode {
    ENGINE_OBJECT(GOSetTagTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::string tag;
};

}  // namespace Valmora::Ostrel::Nodes
