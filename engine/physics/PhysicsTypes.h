#pragma once

namespace Engine {

/// Registers the 3D and 2D physics and the navigation classes by name, so scene and template
/// files can use them. Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace Engine
