#pragma once

namespace Valmora::Ostrel {

/// Registers the blackboard folder's classes by class name: keys, `Blackboard`,
/// `BlackboardInstance`, and the key queries, receivers and operations
/// (`RegisterKeyQueryTypes`), so asset files and tools can name them. Safe to call more than
/// once.
void RegisterBlackboardTypes();

}  // namespace Valmora::Ostrel
