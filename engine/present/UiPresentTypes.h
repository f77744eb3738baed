#pragma once

namespace Engine {

/// Registers the UI, effect and presentation classes by name (so scene files can name them),
/// their by-name messages (`Play`/`Stop` on particle effects, `Press` on buttons), installs the
/// UI system and the presentation's state labels. Safe to call more than once.
void RegisterUiPresentTypes();

}  // namespace Engine
