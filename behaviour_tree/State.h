#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Valmora::Ostrel {

/// The result of a node.
///
/// The numeric values are part of the contract: "finished" is tested as a value of at most 1,
/// and files may write the numbers. `Running` is also the initial and the reset value.
enum class State : std::int32_t {
    Success = 0,  ///< finished and succeeded
    Failure = 1,  ///< finished and failed
    Aborted = 2,  ///< forcibly stopped by an abort; not finished in the normal sense
    Running = 3,  ///< in progress
};

/// True for `Success` and `Failure`.
[[nodiscard]] constexpr bool IsFinished(State state) {
    return static_cast<std::int32_t>(state) <= 1;
}

}  // namespace Valmora::Ostrel

ENGINE_ENUM(Valmora::Ostrel::State, {"Success", Valmora::Ostrel::State::Success},
            {"Failure", Valmora::Ostrel::State::Failure}, {"Aborted", Valmora::Ostrel::State::Aborted},
            {"Running", Valmora::Ostrel::State::Running})
