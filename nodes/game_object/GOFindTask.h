#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Enum.h"

namespace Engine {
class GameObject;
}

namespace Valmora::Ostrel::Nodes {

/// Finds an active scene object and stores its transform in `storeResult`: by name (`withName`),
/// by tag (the first active object with `withTag`), or with both bits by both (among the objects
/// with the tag, the first with the name). Fails when nothing is found or no bit is set.
///
/// The search walks the loaded scenes by text, so it belongs on a branch entered now and then
/// rather than in one that runs every frame.
class GOFindTask final : public TaskNode {
    ENGINE_OBJECT(GOFindTask, TaskNode)

public:
    /// What the search matches; a bit set (3 is both).
    enum class ParameterType : std::int32_t { Name = 1, Tag = 2 };

    /// True when `parameterType` shares a bit with `type` (tools show `withName` and `withTag` by it).
    [[nodiscard]] bool ParameterTypeHas(ParameterType type) const {
        return (static_cast<std::int32_t>(parameterType) & static_cast<std::int32_t>(type)) != 0;
    }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    [[nodiscard]] Engine::GameObject* Search();

    std::shared_ptr<TransformKey> storeResult;
    ParameterType parameterType = ParameterType::Name;
    std::string withName;
    std::string withTag;
    std::vector<Engine::GameObject*> tagged;  // run-time only: reused between searches
};

}  // namespace Valmora::Ostrel::Nodes

template <>
struct Engine::EnumTraits<Valmora::Ostrel::Nodes::GOFindTask::ParameterType> {
    static const ::Engine::EnumInfo& Info() {
        static const ::Engine::EnumInfo info{
            "Valmora::Ostrel::Nodes::GOFindTask::ParameterType", {{"Name", 1}, {"Tag", 2}}, true};
        return info;
    }
};
