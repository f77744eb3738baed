#pragma once

namespace Valmora::Ostrel {

/// Registers the key classes, `Blackboard` and `BlackboardInstance` by class name, so asset
/// files and tools can name them. Safe to call more than once.
void RegisterBlackboardTypes();

}  // namespace Valmora::Ostrel
