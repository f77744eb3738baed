#pragma once

namespace Engine {

/// Registers the asset layer's classes (`Template`), the loader of template files, and installs
/// the readers of scene and build list files into `SceneManager`. Safe to call more than once.
void RegisterAssetsTypes();

}  // namespace Engine
