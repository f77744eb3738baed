#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the rigid-body tasks, 3D and 2D, so tree files can name them. Safe to call more
/// than once.
void RegisterRigidbodyTypes();

}  // namespace Valmora::Ostrel::Nodes
