#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace Valmora::Ostrel {

class Node;
struct CloneData;

/// A titled frame around nodes in the graph editor, stored beside the nodes of a tree asset.
/// No run-time behaviour. Its nodes are the nodes drawn inside the frame (`position` is its top
/// left corner, `size` its width and height), so moving a node in or out changes the group.
class Group final : public Engine::Object {
    ENGINE_OBJECT(Group, Engine::Object)

public:
    Group();
    ~Group() override;

    Engine::Vector2 position;
    Engine::Vector2 size;
    std::string title;
    std::vector<std::shared_ptr<Node>> nodes;

    /// Points `nodes` at the copies of a duplicated tree asset. Throws
    /// `Engine::KeyNotFoundError` for a node without a copy.
    void OnClone(const CloneData& cloneData);

    void VisitFields(Engine::FieldVisitor& visit) override;
};

}  // namespace Valmora::Ostrel
