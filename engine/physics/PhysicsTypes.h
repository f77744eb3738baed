#pragma once

namespace Engine {

/// Registers the 3D physics classes (colliders, character controller, rigid body) by name, so
/// scene and template files can use them. Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace Engine
