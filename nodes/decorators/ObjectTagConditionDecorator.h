#pragma once

#include <memory>
#include <string>
#include <vector>

#include "behaviour_tree/ConditionDecorator.h"
#include "blackboard/Keys.h"

namespace Valmora::Ostrel::Nodes {

/// Gates its branch on the scene object in `objectToCheck` carrying one of `tags` (exact,
/// case-sensitive). False when the key is missing or holds no live object, and for an empty
/// list.
class ObjectTagConditionDecorator final : public ConditionDecorator {
    ENGINE_OBJECT(ObjectTagConditionDecorator, ConditionDecorator)

public:
    ObjectTagConditionDecorator() { DeclareEmptyFlowUpdate(); }
    ~ObjectTagConditionDecorator() override;

    [[nodiscard]] bool CalculateResult() override;

    [[nodiscard]] const std::shared_ptr<TransformKey>& GetObjectToCheck() const { return objectToCheck; }
    void SetObjectToCheck(std::shared_ptr<TransformKey> key) { objectToCheck = std::move(key); }
    [[nodiscard]] const std::vector<std::string>& GetTags() const { return tags; }
    void SetTags(std::vector<std::string> value) { tags = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::shared_ptr<TransformKey> objectToCheck;  // a blackboard key, never a local constant
    std::vector<std::string> tags;
};

}  // namespace Valmora::Ostrel::Nodes
