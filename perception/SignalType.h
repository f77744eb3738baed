#pragma once

#include "engine/core/Enum.h"

namespace Valmora::Ostrel::PerceptionSystem {

/// Which way a detection level is moving.
enum class SignalType {
    Alert = 0,    ///< rising
    Neutral = 1,  ///< falling
};

}  // namespace Valmora::Ostrel::PerceptionSystem

ENGINE_ENUM(Valmora::Ostrel::PerceptionSystem::SignalType,
            {"Alert", Valmora::Ostrel::PerceptionSystem::SignalType::Alert},
            {"Neutral", Valmora::Ostrel::PerceptionSystem::SignalType::Neutral})
