#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "blackboard/Keys.h"
#include "engine/core/Enum.h"
#include "nodes/math/Atan2Task.h"

namespace Valmora::Ostrel::Nodes {

/// atan2 of two chosen components of `vector3`: component `YAxis` over component `XAxis` (by
/// default y over x; z over x gives a heading on the ground plane).
class GetAtan2FromV3Task final : public Atan2Task<GetAtan2FromV3Task, Vector3Key> {
    ENGINE_OBJECT(GetAtan2FromV3Task, Atan2Task)

public:
    /// A component of a 3D vector.
    enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

    static constexpr std::array<std::string_view, 2> kFields{"storeResult", "vector3"};

    void SetAxes(Axis x, Axis y) {
        XAxis = x;
        YAxis = y;
    }

    [[nodiscard]] float Compute(const Engine::Vector3& vector) const {
        return Angle(Component(vector, YAxis), Component(vector, XAxis));
    }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    /// A stored axis outside X..Z (a hand-edited file) reads the x component rather than failing.
    [[nodiscard]] static float Component(const Engine::Vector3& vector, Axis axis) {
        const auto index = static_cast<std::int32_t>(axis);
        return vector[index >= 0 && index <= 2 ? index : 0];
    }

    Axis XAxis = Axis::X;
    Axis YAxis = Axis::Y;
};

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::GetAtan2FromV3Task::Axis,
            {"X", Valmora::Ostrel::Nodes::GetAtan2FromV3Task::Axis::X},
            {"Y", Valmora::Ostrel::Nodes::GetAtan2FromV3Task::Axis::Y},
            {"Z", Valmora::Ostrel::Nodes::GetAtan2FromV3Task::Axis::Z})
