/*
 * Registers the rigid-body tasks under two groups, the 3D ones first and then the 2D ones. In each
 * call the template argument picks the task type, and the strings give its group and its label
 * there.
 */
#include "nodes/rigidbody/RigidbodyTypes.h"

#include <string_view>

#include "nodes/NodeRegistration.h"
#include "nodes/rigidbody/RigidbodyTasks.h"

namespace Valmora::Ostrel::Nodes {

void RegisterRigidbodyTypes() {
    // Both views refer to string literals, which live as long as the program, so they stay valid
    // after this function returns.
    constexpr std::string_view k3D = "Tasks/Rigidbody";
    constexpr std::string_view k2D = "Tasks/Rigidbody 2D";
    RegisterNodeInGroup<AddExplosionForceTask>(k3D, "Add Explosion Force");
    RegisterNodeInGroup<AddForceAtPositionTask>(k3D, "Add Force At Position");
    RegisterNodeInGroup<AddForceTask>(k3D, "Add Force");
    RegisterNodeInGroup<AddRelativeForceTask>(k3D, "Add Relative Force");
    RegisterNodeInGroup<AddRelativeTorqueTask>(k3D, "Add Relative Torque");
    RegisterNodeInGroup<AddTorqueTask>(k3D, "Add Torque");
    RegisterNodeInGroup<MovePositionTask>(k3D, "Move Position");
    RegisterNodeInGroup<MoveRotationTask>(k3D, "Move Rotation");
    RegisterNodeInGroup<SleepTask>(k3D, "Sleep");
    RegisterNodeInGroup<WakeUpTask>(k3D, "Wake Up");
    // The 2D labels carry their own suffix although the group already says it, which keeps "Sleep
    // 2D" distinct from "Sleep" wherever a label appears without its group.
    RegisterNodeInGroup<AddForce2DTask>(k2D, "Add Force 2D");
    RegisterNodeInGroup<AddForceAtPosition2DTask>(k2D, "Add Force At Position 2D");
    RegisterNodeInGroup<AddRelativeForce2DTask>(k2D, "Add Relative Force 2D");
    RegisterNodeInGroup<AddTorque2DTask>(k2D, "Add Torque 2D");
    RegisterNodeInGroup<MovePosition2DTask>(k2D, "Move Position 2D");
    RegisterNodeInGroup<MoveRotation2DTask>(k2D, "Move Rotation 2D");
    RegisterNodeInGroup<Sleep2DTask>(k2D, "Sleep 2D");
    RegisterNodeInGroup<WakeUp2DTask>(k2D, "Wake Up 2D");
}

}  // namespace Valmora::Ostrel::Nodes
