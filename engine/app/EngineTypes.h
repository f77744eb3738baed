#pragma once

namespace Engine {

/// Registers every engine class by name (scene objects, components, assets), so files can name
/// them. Safe to call more than once.
void RegisterEngineTypes();

}  // namespace Engine
