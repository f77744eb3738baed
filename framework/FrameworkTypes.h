#pragma once

namespace Valmora::Ostrel {

/// Registers every class of the engine and of the framework by name and installs their file
/// loaders: what a program calls once before it loads trees, blackboards or scenes. The tables
/// are the process's, shared by every world; it runs once, and later calls (from any thread)
/// wait for that run and return.
void RegisterFrameworkTypes();

}  // namespace Valmora::Ostrel
