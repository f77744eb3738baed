#include "nodes/rigidbody/RigidbodyTypes.h"

#include "nodes/NodeRegistration.h"
#include "nodes/rigidbody/AddExplosionForceTask.h"
#include "nodes/rigidbody/AddForce2DTask.h"
#include "nodes/rigidbody/AddForceAtPosition2DTask.h"
#include "nodes/rigidbody/AddForceAtPositionTask.h"
#include "nodes/rigidbody/AddForceTask.h"
#include "nodes/rigidbody/AddRelativeForce2DTask.h"
#include "nodes/rigidbody/AddRelativeForceTask.h"
#include "nodes/rigidbody/AddRelativeTorqueTask.h"
#include "nodes/rigidbody/AddTorque2DTask.h"
#include "nodes/rigidbody/AddTorqueTask.h"
#include "nodes/rigidbody/MovePosition2DTask.h"
#include "nodes/rigidbody/MovePositionTask.h"
#include "nodes/rigidbody/MoveRotation2DTask.h"
#include "nodes/rigidbody/MoveRotationTask.h"
#include "nodes/rigidbody/Sleep2DTask.h"
#include "nodes/rigidbody/SleepTask.h"
#include "nodes/rigidbody/WakeUp2DTask.h"
#include "nodes/rigidbody/WakeUpTask.h"

namespace Valmora::Ostrel::Nodes {

void RegisterRigidbodyTypes() {
    RegisterNode<AddExplosionForceTask>(
        {.name = "Add Explosion Force", .path = "Tasks/Rigidbody/Add Explosion Force"});
    RegisterNode<AddForceAtPositionTask>(
        {.name = "Add Force At Position", .path = "Tasks/Rigidbody/Add Force At Position"});
    RegisterNode<AddForceTask>({.name = "Add Force", .path = "Tasks/Rigidbody/Add Force"});
    RegisterNode<AddRelativeForceTask>(
        {.name = "Add Relative Force", .path = "Tasks/Rigidbody/Add Relative Force"});
    RegisterNode<AddRelativeTorqueTask>(
        {.name = "Add Relative Torque", .path = "Tasks/Rigidbody/Add Relative Torque"});
    RegisterNode<AddTorqueTask>({.name = "Add Torque", .path = "Tasks/Rigidbody/Add Torque"});
    RegisterNode<MovePositionTask>({.name = "Move Position", .path = "Tasks/Rigidbody/Move Position"});
    RegisterNode<MoveRotationTask>({.name = "Move Rotation", .path = "Tasks/Rigidbody/Move Rotation"});
    RegisterNode<SleepTask>({.name = "Sleep", .path = "Tasks/Rigidbody/Sleep"});
    RegisterNode<WakeUpTask>({.name = "Wake Up", .path = "Tasks/Rigidbody/Wake Up"});
    RegisterNode<AddForce2DTask>({.name = "Add Force 2D", .path = "Tasks/Rigidbody 2D/Add Force 2D"});
    RegisterNode<AddForceAtPosition2DTask>(
        {.name = "Add Force At Position 2D", .path = "Tasks/Rigidbody 2D/Add Force At Position 2D"});
    RegisterNode<AddRelativeForce2DTask>(
        {.name = "Add Relative Force 2D", .path = "Tasks/Rigidbody 2D/Add Relative Force 2D"});
    RegisterNode<AddTorque2DTask>({.name = "Add Torque 2D", .path = "Tasks/Rigidbody 2D/Add Torque 2D"});
    RegisterNode<MovePosition2DTask>(
        {.name = "Move Position 2D", .path = "Tasks/Rigidbody 2D/Move Position 2D"});
    RegisterNode<MoveRotation2DTask>(
        {.name = "Move Rotation 2D", .path = "Tasks/Rigidbody 2D/Move Rotation 2D"});
    RegisterNode<Sleep2DTask>({.name = "Sleep 2D", .path = "Tasks/Rigidbody 2D/Sleep 2D"});
    RegisterNode<WakeUp2DTask>({.name = "Wake Up 2D", .path = "Tasks/Rigidbody 2D/Wake Up 2D"});
}

}  // namespace Valmora::Ostrel::Nodes
