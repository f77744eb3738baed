#pragma once

namespace Valmora::Ostrel {

/// Registers every class of the engine and of the framework by name and installs their file
/// loaders: what a program calls once before it loads trees, blackboards or scenes. Safe to
/// call more than once.
void RegisterFrameworkTypes();

}  // namespace Valmora::Ostrel
