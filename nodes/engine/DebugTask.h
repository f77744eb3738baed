#pragma once

#include <string>

#include "behaviour_tree/TaskNode.h"

namespace Valmora::Ostrel::Nodes {

/// Writes "<tree name>: <text>" to the console as an information line and succeeds.
///
/// Superseded by `DebugLogTask`, which logs any key's value at a chosen level; kept so that
/// older trees still load, and hidden from the creation menu.
class [[deprecated("Use Debug Log task instead")]] DebugTask final : public TaskNode {
    ENGINE_OBJECT(DebugTask, TaskNode)

public:
    DebugTask() = default;
    ~DebugTask() override;

    [[nodiscard]] const std::string& GetText() const {
        return text;
    }
    void SetText(std::string value);

    void OnInitialize() override;
    void VisitFields(Engine::FieldVisitor & visit) override;

protected:
    State OnUpdate() override;

private:
    void ComposeLine();

    std::string text = "Text";
    std::string line;  // run-time only: the logged line, made once the tree's name is known
};

}  // namespace Valmora::Ostrel::Nodes
