#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "environment_query/EQItem.h"
#include "environment_query/SettingsCheck.h"

namespace Valmora::Ostrel::EQS {

/// The optional second stage of a query: puts each generated point where an agent could stand
/// (on the ground, on the navigation mesh), or drops it.
class EQTraceMode : public Engine::Object {
    ENGINE_OBJECT(EQTraceMode, Engine::Object)

public:
    EQTraceMode() = default;
    ~EQTraceMode() override;

    /// Gives `sink` the world points that replace `point`, one at a time: none drops the point,
    /// several (surfaces above each other) make several items.
    virtual void TryTracePosition(const Engine::Vector3& point, EQPointSink& sink) = 0;
    /// False, with the field and the problem in `check`, for settings that cannot trace.
    [[nodiscard]] virtual bool Validate(SettingsCheck& check) const;
};

}  // namespace Valmora::Ostrel::EQS
