#pragma once

#include "blackboard/IEntityDescription.h"

namespace Valmora::Ostrel {

// Capability markers. They declare nothing: a class derives from one to say it has the
// capability its name gives, and code asks with `std::is_base_of_v` at compile time. Being
// empty bases they cost no space.

/// Something that is a node of a behaviour tree.
struct INode {};
/// A node that can be copied together with the nodes it owns.
struct ICloneableNode {};
/// Something with a designer-given name.
struct IEntityName {};
// `IEntityDescription` (something with a one-line description for display) is declared with
// the blackboard, whose keys carry it as well.
/// A node that can be aborted.
struct IAbortable {};
/// A node that can be restored to a given state.
struct IRestorable {};
/// A decorator or service that heads its container's chain while that runs.
struct IProcessableNode {};
/// A tree asset that can be copied for a runner.
struct ICloneableTree {};
/// Declared for completeness; no class implements it.
struct IResettable {};

}  // namespace Valmora::Ostrel
