#pragma once

namespace Engine {

/// Registers the 2D physics classes (colliders, rigid body) by name, so scene and template files
/// can use them. Safe to call more than once.
void RegisterPhysics2DTypes();

}  // namespace Engine
