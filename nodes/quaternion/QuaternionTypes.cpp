/*
 * Registers the quaternion tasks as tree nodes, all in one group. The task types are the
 * `NodeClass` aliases of QuaternionTasks.h, which already carry their class and field names, so
 * only the group and display name are given here.
 */
#include "nodes/quaternion/QuaternionTypes.h"

#include <string_view>

#include "nodes/NodeRegistration.h"
#include "nodes/quaternion/QuaternionTasks.h"

namespace Valmora::Ostrel::Nodes {

namespace {

constexpr std::string_view kQuaternion = "Tasks/Quaternion";

}  // namespace

void RegisterQuaternionTypes() {
    RegisterNodeInGroup<QRotAngleAxisTask>(kQuaternion, "Quaternion Angle Axis");
    RegisterNodeInGroup<QRotEulerTask>(kQuaternion, "Quaternion Euler");
    RegisterNodeInGroup<QRotFromToRotation>(kQuaternion, "Quaternion From To Rotation");
    // Shown without the "Quaternion" prefix that the other entries carry.
    RegisterNodeInGroup<QRotGetEulerAnglesTask>(kQuaternion, "Get Euler Angles");
    RegisterNodeInGroup<QRotInverseTask>(kQuaternion, "Quaternion Inverse");
    RegisterNodeInGroup<QRotMultiplyByVectorTask>(kQuaternion, "Quaternion Multiply By Vector");
    RegisterNodeInGroup<QRotMultiplyTask>(kQuaternion, "Quaternion Multiply");
}

}  // namespace Valmora::Ostrel::Nodes
