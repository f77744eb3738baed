#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the 2D and 3D vector tasks with their descriptors. Safe to call more than once.
void RegisterVectorTypes();

}  // namespace Valmora::Ostrel::Nodes
