#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the navigation-mesh tasks, so tree files can name them. Safe to call more than once.
void RegisterNavMeshTypes();

}  // namespace Valmora::Ostrel::Nodes
