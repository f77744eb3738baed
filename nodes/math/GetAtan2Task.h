#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/math/Atan2Task.h"

namespace Valmora::Ostrel::Nodes {

/// atan2(`YValue`, `XValue`): the angle of the point (x, y) from the x axis, in (-pi, pi].
class GetAtan2Task final : public Atan2Task<GetAtan2Task, FloatKey, FloatKey> {
    ENGINE_OBJECT(GetAtan2Task, Atan2Task)

public:
    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "XValue", "YValue"};
    [[nodiscard]] float Compute(float x, float y) const { return Angle(y, x); }
};

}  // namespace Valmora::Ostrel::Nodes
