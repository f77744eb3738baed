#pragma once

namespace Engine {

/// Registers the scene graph's classes (`GameObject`, `Component`, `Transform`) by name. Safe to
/// call more than once.
void RegisterSceneTypes();

}  // namespace Engine
