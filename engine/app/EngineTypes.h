#pragma once

namespace Engine {

/// Registers every engine class by name (scene objects, components, assets), so files can name
/// them: each folder's own registration, from the bottom layer up. What it fills is the process's,
/// shared by every world; it runs once, and later calls (from any thread) wait for that run and
/// return.
void RegisterEngineTypes();

}  // namespace Engine
