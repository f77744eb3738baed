/*
 * Registers the movement tasks as tree nodes and the route components as engine types.
 */
#include "nodes/movement/MovementTypes.h"

#include "nodes/NodeRegistration.h"
#include "nodes/movement/AIWay.h"
#include "nodes/movement/AIWayPoint.h"
#include "nodes/movement/MoveTowardsTask.h"
#include "nodes/movement/WayPointTask.h"

namespace Valmora::Ostrel::Nodes {

void RegisterMovementTypes() {
    RegisterNode<MoveTowardsTask>({.name = "Move Towards", .path = "Tasks/Movement/Move Towards"});
    RegisterNode<WayPointTask>({.name = "Way Point", .path = "Tasks/Movement/Way Point"});
    // Components are not tree nodes, so they go straight to the type registry, with their menu
    // path attached as an attribute instead of a node descriptor.
    Engine::TypeRegistry::Register<AIWay>().SetAttribute(
        ComponentMenuAttribute{"Valmora/Ostrel/Ways/AI Way"});
    Engine::TypeRegistry::Register<AIWayPoint>().SetAttribute(
        ComponentMenuAttribute{"Valmora/Ostrel/Ways/AI Way Point"});
}

}  // namespace Valmora::Ostrel::Nodes
