#pragma once

namespace Engine {

/// Registers the animation, audio and tween classes by name (clips, controllers, override
/// controllers, `Animator`, `AudioClip`, `AudioSource`) and the loaders that check controller and
/// sound-clip files as they are read. Safe to call more than once.
void RegisterAnimationAudioTweenTypes();

}  // namespace Engine
