/*
 * Registers four navigation-mesh tasks as nodes, pairing each type with a display name and a path
 * under "Tasks/Nav Mesh".
 */
#include "nodes/nav_mesh/NavMeshTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "nodes/NodeRegistration.h"
#include "nodes/nav_mesh/MoveToTask.h"
#include "nodes/nav_mesh/RandomPositionTask.h"
#include "nodes/nav_mesh/SetSpeedTask.h"
#include "nodes/nav_mesh/StopAgentTask.h"

namespace Valmora::Ostrel::Nodes {

void RegisterNavMeshTypes() {
    // Shared by the three tasks that work on the owner's agent. RandomPositionTask goes without
    // it, because it queries the mesh directly and needs only the owner's transform.
    const RequiredComponentsAttribute needsAgent{{&Engine::NavMeshAgent::StaticType()}};
    RegisterNode<MoveToTask>({.name = "Move To", .path = "Tasks/Nav Mesh/Move To"}).SetAttribute(needsAgent);
    RegisterNode<RandomPositionTask>({.name = "Random Position", .path = "Tasks/Nav Mesh/Random Position"});
    RegisterNode<SetSpeedTask>({.name = "Set Speed", .path = "Tasks/Nav Mesh/Set Speed"})
        .SetAttribute(needsAgent);
    RegisterNode<StopAgentTask>({.name = "Stop Agent", .path = "Tasks/Nav Mesh/Stop Agent"})
        .SetAttribute(needsAgent);
}

}  // namespace Valmora::Ostrel::Nodes
