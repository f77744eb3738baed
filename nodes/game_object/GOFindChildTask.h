#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Enum.h"

namespace Engine {
class Transform;
}

namespace Valmora::Ostrel::Nodes {

/// Stores the first transform, among `relativeObject` itself and then its active descendants in
/// hierarchy order (depth first, children in order), whose object has the name `withName` (with
/// the `Name` bit) and the tag `withTag` (with the `Tag` bit); `None` takes the relative object
/// itself. Fails when nothing matches or `relativeObject` holds no object.
class GOFindChildTask final : public TaskNode {
    ENGINE_OBJECT(GOFindChildTask, TaskNode)

public:
    /// What the search matches.
    enum class ParameterType : std::int32_t { None = 0, Name = 1, Tag = 2, NameAndTag = 3 };

    /// True when `parameterType` shares a bit with `type`.
    [[nodiscard]] bool ParameterTypeHas(ParameterType type) const {
        return (static_cast<std::int32_t>(parameterType) & static_cast<std::int32_t>(type)) != 0;
    }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    [[nodiscard]] bool Matches(const Engine::Transform& candidate) const;
    [[nodiscard]] Engine::Transform* Search(Engine::Transform& from) const;

    std::shared_ptr<TransformKey> storeResult;
    std::shared_ptr<TransformKey> relativeObject;
    ParameterType parameterType = ParameterType::Name;
    std::string withName;
    std::string withTag;
};

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::GOFindChildTask::ParameterType,
            {"None", Valmora::Ostrel::Nodes::GOFindChildTask::ParameterType::None},
            {"Name", Valmora::Ostrel::Nodes::GOFindChildTask::ParameterType::Name},
            {"Tag", Valmora::Ostrel::Nodes::GOFindChildTask::ParameterType::Tag},
            {"NameAndTag", Valmora::Ostrel::Nodes::GOFindChildTask::ParameterType::NameAndTag})
