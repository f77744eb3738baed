#pragma once

namespace Engine {

/// Registers the root classes (`Object`, `SceneObject`) by name. Safe to call more than once.
void RegisterCoreTypes();

}  // namespace Engine
