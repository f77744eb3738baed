#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the animator tasks with their descriptors, each marked as needing an animator on its
/// owner. Safe to call more than once.
void RegisterAnimatorTypes();

}  // namespace Valmora::Ostrel::Nodes
