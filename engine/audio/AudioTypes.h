#pragma once

namespace Engine {

/// Registers the audio classes by name (`AudioClip`, `AudioSource`) and the loader that checks
/// sound-clip files as they are read. Safe to call more than once.
void RegisterAudioTypes();

}  // namespace Engine
