/*
 * Registers the transform tasks, most of them by group and label, and two with a full name and
 * path written out.
 */
#include "nodes/transform/TransformTypes.h"

#include "nodes/NodeRegistration.h"
#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

void RegisterTransformTypes() {
    constexpr const char* kGroup = "Tasks/Transform";
    RegisterNodeInGroup<TrfmGetPositionTask>(kGroup, "Get Position");
    RegisterNodeInGroup<TrfmGetRotationTask>(kGroup, "Get Rotation");
    // Giving both strings lets the name differ from the last part of the path, "Transform Set
    // Scale" against "Set Scale". A change to kGroup does not move an entry whose path is written
    // out like this.
    RegisterNode<TrfmSetScaleTask>({.name = "Transform Set Scale", .path = "Tasks/Transform/Set Scale"});
    RegisterNodeInGroup<TrfmDirectionTask>(kGroup, "Transform Direction");
    RegisterNodeInGroup<TrfmInverseDirectionTask>(kGroup, "Inverse Transform Direction");
    RegisterNodeInGroup<TrfmPointTask>(kGroup, "Transform Point");
    // The menu item keeps the name the menu has always shown it under.
    RegisterNode<TrfmInversePointTask>(
        {.name = "Inverse Transform Point", .path = "Tasks/Transform/TInverseTransformPoint"});
    RegisterNodeInGroup<TrfmGetAngleToTargetTask>(kGroup, "Get Angle To Target");
}

}  // namespace Valmora::Ostrel::Nodes
