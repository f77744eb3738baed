#pragma once

namespace Engine {

/// Registers the navigation classes (agent, mesh settings, baked mesh data) by name, so scene
/// and asset files can use them. Safe to call more than once.
void RegisterNavigationTypes();

}  // namespace Engine
