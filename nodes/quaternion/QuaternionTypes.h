#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the quaternion tasks with their descriptors. Safe to call more than once.
void RegisterQuaternionTypes();

}  // namespace Valmora::Ostrel::Nodes
