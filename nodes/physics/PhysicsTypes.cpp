/*
 * Registers the ten physics cast tasks under the names and paths by which they are listed. Each
 * entry ties a class to a display name and a slash-separated path whose last part repeats that
 * name. The five 3D tasks go under "Tasks/Physics" and their 2D counterparts under "Tasks/Physics
 * 2D".
 */
#include "nodes/physics/PhysicsTypes.h"

#include "nodes/NodeRegistration.h"
#include "nodes/physics/BoxCast2DTask.h"
#include "nodes/physics/BoxCastTask.h"
#include "nodes/physics/CapsuleCast2DTask.h"
#include "nodes/physics/CapsuleCastTask.h"
#include "nodes/physics/LineCast2DTask.h"
#include "nodes/physics/LineCastTask.h"
#include "nodes/physics/RayCast2DTask.h"
#include "nodes/physics/RayCastTask.h"
#include "nodes/physics/SphereCast2DTask.h"
#include "nodes/physics/SphereCastTask.h"

namespace Valmora::Ostrel::Nodes {

// A new cast task needs its header included above and a line here. Keep the name and the end of
// the path the same, as in "Line Cast" and "Tasks/Physics/Line Cast".
void RegisterPhysicsTypes() {
    RegisterNode<RayCastTask>({.name = "Ray Cast", .path = "Tasks/Physics/Ray Cast"});
    RegisterNode<SphereCastTask>({.name = "Sphere Cast", .path = "Tasks/Physics/Sphere Cast"});
    RegisterNode<BoxCastTask>({.name = "Box Cast", .path = "Tasks/Physics/Box Cast"});
    RegisterNode<CapsuleCastTask>({.name = "Capsule Cast", .path = "Tasks/Physics/Capsule Cast"});
    RegisterNode<LineCastTask>({.name = "Line Cast", .path = "Tasks/Physics/Line Cast"});
    RegisterNode<RayCast2DTask>({.name = "Ray Cast 2D", .path = "Tasks/Physics 2D/Ray Cast 2D"});
    RegisterNode<SphereCast2DTask>({.name = "Sphere Cast 2D", .path = "Tasks/Physics 2D/Sphere Cast 2D"});
    RegisterNode<BoxCast2DTask>({.name = "Box Cast 2D", .path = "Tasks/Physics 2D/Box Cast 2D"});
    RegisterNode<CapsuleCast2DTask>({.name = "Capsule Cast 2D", .path = "Tasks/Physics 2D/Capsule Cast 2D"});
    RegisterNode<LineCast2DTask>({.name = "Line Cast 2D", .path = "Tasks/Physics 2D/Line Cast 2D"});
}

}  // namespace Valmora::Ostrel::Nodes
