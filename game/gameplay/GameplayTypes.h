#pragma once

/// Registers the gameplay folder's classes (sound manager, sound data, weapon switcher) so scene
/// and resource files can name them. Safe to call more than once.
void RegisterGameplayTypes();
