#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the transform tasks with their descriptors. Safe to call more than once.
void RegisterTransformTypes();

}  // namespace Valmora::Ostrel::Nodes
