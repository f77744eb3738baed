#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/math/Atan2Task.h"

namespace Valmora::Ostrel::Nodes {

/// atan2(y, x) of `vector2`: the vector's angle from the x axis.
class GetAtan2FromV2Task final : public Atan2Task<GetAtan2FromV2Task, Vector2Key> {
    ENGINE_OBJECT(GetAtan2FromV2Task, Atan2Task)

public:
    static constexpr std::array<std::string_view, 2> kFields{"storeResult", "vector2"};
    [[nodiscard]] float Compute(const Engine::Vector2& vector) const { return Angle(vector.y, vector.x); }
};

}  // namespace Valmora::Ostrel::Nodes
