#pragma once

namespace Valmora::Ostrel {

/// Capability marker: something with a one-line description for display (nodes and keys).
///
/// It declares nothing, like the other markers of `behaviour_tree/Interfaces.h`; it lives here,
/// below the tree folder, because keys carry it too and the blackboard does not depend on
/// behaviour trees.
struct IEntityDescription {};

}  // namespace Valmora::Ostrel
