#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Valmora::Ostrel {

/// What a report of an observer decorator may abort. The two low bits are read separately:
/// 1 is the running branch below the container, 2 the running branches after it.
enum class ObserverAbort : std::int32_t {
    None = 0,         ///< nothing
    Self = 1,         ///< the running branch below the container
    LowPriority = 2,  ///< running branches after the container's branch
    Both = 3,         ///< both
};

/// When an observer decorator reports a change of the value it watches.
enum class NotifyObserver : std::int32_t {
    OnValueChange = 0,   ///< on every change of the observed value
    OnResultChange = 1,  ///< only when the condition's result changes
};

/// True when `abort` has the self bit (`Self`, `Both`).
[[nodiscard]] constexpr bool AbortsSelf(ObserverAbort abort) {
    return (static_cast<std::int32_t>(abort) & 1) != 0;
}

/// True when `abort` has the lower-priority bit (`LowPriority`, `Both`).
[[nodiscard]] constexpr bool AbortsLowPriority(ObserverAbort abort) {
    return (static_cast<std::int32_t>(abort) & 2) != 0;
}

}  // namespace Valmora::Ostrel

ENGINE_ENUM(Valmora::Ostrel::ObserverAbort, {"None", Valmora::Ostrel::ObserverAbort::None},
            {"Self", Valmora::Ostrel::ObserverAbort::Self},
            {"LowPriority", Valmora::Ostrel::ObserverAbort::LowPriority},
            {"Both", Valmora::Ostrel::ObserverAbort::Both})
ENGINE_ENUM(Valmora::Ostrel::NotifyObserver,
            {"OnValueChange", Valmora::Ostrel::NotifyObserver::OnValueChange},
            {"OnResultChange", Valmora::Ostrel::NotifyObserver::OnResultChange})
