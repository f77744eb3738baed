#pragma once

namespace Engine {

/// Registers the presentation classes by name (shape renderer, top-down camera, oscillator,
/// joystick mover) and the state labels shapes show (an animator's current state). Safe to call
/// more than once.
void RegisterPresentTypes();

}  // namespace Engine
