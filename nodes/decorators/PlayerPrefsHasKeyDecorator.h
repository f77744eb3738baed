#pragma once

#include <memory>

#include "behaviour_tree/ConditionDecorator.h"
#include "blackboard/Keys.h"

namespace Valmora::Ostrel::Nodes {

/// Gates its branch on the stored preferences holding an entry named by the text in `key`.
/// False without a key, and when the key holds no text.
class PlayerPrefsHasKeyDecorator final : public ConditionDecorator {
    ENGINE_OBJECT(PlayerPrefsHasKeyDecorator, ConditionDecorator)

public:
    PlayerPrefsHasKeyDecorator() { DeclareEmptyFlowUpdate(); }
    ~PlayerPrefsHasKeyDecorator() override;

    [[nodiscard]] bool CalculateResult() override;

    void SetKey(std::shared_ptr<StringKey> value) { key = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::shared_ptr<StringKey> key;
};

}  // namespace Valmora::Ostrel::Nodes
