#pragma once

#include <memory>
#include <string>
#include <vector>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"

namespace Engine {
class GameObject;
}

namespace Valmora::Ostrel::Nodes {

/// Finds the active object with the tag `withTag` closest to `relativeObject` and stores it in
/// `storeObject` and its distance in `storeDistance` (each only when set). Candidates can be
/// narrowed to the name `withName` (when not empty), to objects other than the relative object's
/// own (`ignoreOwner`) and to objects active themselves (`mustBeVisuble`). Of equally distant
/// candidates the first in the engine's order wins. With no candidate left it stores none and
/// +infinity and still succeeds; it fails only when `relativeObject` holds no object.
class GOFindClosestTask final : public TaskNode {
    ENGINE_OBJECT(GOFindClosestTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> storeObject;
    std::shared_ptr<FloatKey> storeDistance;
    std::shared_ptr<TransformKey> relativeObject;
    std::string withName;
    std::string withTag;
    bool ignoreOwner = false;
    bool mustBeVisuble = false;                   // tree files spell it so
    std::vector<Engine::GameObject*> candidates;  // run-time only: reused between searches
};

}  // namespace Valmora::Ostrel::Nodes
