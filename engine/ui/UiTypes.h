#pragma once

namespace Engine {

/// Registers the UI classes by name (rect transforms, canvas, text, image, buttons, slider,
/// joystick), the buttons' by-name `Press` message, and installs the UI system. Safe to call
/// more than once.
void RegisterUiTypes();

}  // namespace Engine
