#pragma once

#include <string>

#include "behaviour_tree/TaskNode.h"

namespace Valmora::Ostrel {

/// A placeholder task for sketching a tree: it logs designer-given messages on entry, on every
/// update and on exit (blank ones are skipped) and returns `returnState`.
class TempTask final : public TaskNode {
    ENGINE_OBJECT(TempTask, TaskNode)

public:
    TempTask() = default;
    ~TempTask() override;

    [[nodiscard]] State GetReturnState() const { return returnState; }
    void SetReturnState(State value) { returnState = value; }
    void SetMessages(std::string entry, std::string update, std::string exit);

    /// "Temporary task".
    [[nodiscard]] std::string GetDescription() const override { return "Temporary task"; }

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

/// Logs `message` as an information line unless it is blank.
void LogUnlessBlank(const std::string& message);

}  // namespace Valmora::Ostrel
