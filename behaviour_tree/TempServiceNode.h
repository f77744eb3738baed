#pragma once

#include <string>

#include "behaviour_tree/ServiceNode.h"

namespace Valmora::Ostrel {

/// A placeholder service: it ticks on every pass like every plain service, and logs
/// designer-given messages on entry, on each tick and on exit (blank ones are skipped).
class TempServiceNode final : public ServiceNode {
    ENGINE_OBJECT(TempServiceNode, ServiceNode)

public:
    TempServiceNode() { DeclareEmptyFlowUpdate(); }
    ~TempServiceNode() override;

    void SetMessages(std::string entry, std::string tick, std::string exit);

    void OnTick() override;
    /// "Temporary service".
    [[nodiscard]] std::string GetDescription() const override { return "Temporary service"; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    void OnExit() override;

private:
    std::string entryMessage;
    std::string tickMessage;
    std::string exitMessage;
};

}  // namespace Valmora::Ostrel
