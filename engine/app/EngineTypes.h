#pragma once

namespace Engine {

/// Registers every engine class by name (scene objects, components, assets), so files can name
/// them: each folder's own registration, from the bottom layer up. Safe to call more than once.
void RegisterEngineTypes();

}  // namespace Engine
