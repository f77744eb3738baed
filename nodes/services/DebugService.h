#pragma once

#include <string>

#include "behaviour_tree/IntervalServiceNode.h"

namespace Valmora::Ostrel::Nodes {

/// Writes "<tree name>: <text>" to the console as an information line on each of its ticks,
/// on the interval schedule of its base: a heartbeat that shows a branch is active.
class DebugService final : public IntervalServiceNode {
    ENGINE_OBJECT(DebugService, IntervalServiceNode)

public:
    DebugService() { DeclareEmptyFlowUpdate(); }
    ~DebugService() override;

    void OnTick() override;

    [[nodiscard]] const std::string& GetText() const { return text; }
    void SetText(std::string value);

    void OnInitialize() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    void ComposeLine();

    std::string text = "Text";
    std::string line;  // run-time only: the logged line, made once the tree's name is known
};

}  // namespace Valmora::Ostrel::Nodes
