#pragma once

namespace Valmora::Ostrel {

/// Registers the key queries, key receivers, operations (with their labels) and
/// `BlackboardSetup` by class name, so tree files and scenes can name them. Safe to call more
/// than once.
void RegisterKeyQueryTypes();

}  // namespace Valmora::Ostrel
