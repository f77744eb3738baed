#pragma once

namespace Engine {

/// Registers the animation classes by name (clips, controllers, override controllers,
/// `Animator`) and the loader that checks controller files as they are read. Safe to call more
/// than once.
void RegisterAnimationTypes();

}  // namespace Engine
