#pragma once

#include <string>

#include "behaviour_tree/DecoratorNode.h"

namespace Valmora::Ostrel {

/// A placeholder decorator: it logs designer-given messages on entry, update and exit (blank
/// ones are skipped) and returns `returnState` without passing the tick on, so its container
/// never runs.
class TempDecoratorNode final : public DecoratorNode {
    ENGINE_OBJECT(TempDecoratorNode, DecoratorNode)

public:
    TempDecoratorNode() { DeclareEmptyFlowUpdate(); }
    ~TempDecoratorNode() override;

    [[nodiscard]] State GetReturnState() const { return returnState; }
    void SetReturnState(State value) { returnState = value; }
    void SetMessages(std::string entry, std::string update, std::string exit);

    void OnFlowUpdate() override {}
    /// "Temporary decorator".
    [[nodiscard]] std::string GetDescription() const override { return "Temporary decorator"; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() override;
    void OnExit() override;

private:
    State returnState = State::Success;
    std::string entryMessage;
    std::string updateMessage;
    std::string exitMessage;
};

}  // namespace Valmora::Ostrel
