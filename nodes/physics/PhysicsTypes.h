#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the physics query tasks, 3D and 2D, so tree files can name them. Safe to call more
/// than once.
void RegisterPhysicsTypes();

}  // namespace Valmora::Ostrel::Nodes
