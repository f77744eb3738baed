#pragma once

/// Registers the gameplay folder's classes (level play, player control, weapons and health, the
/// enemy controller, sound) and the messages trees and buttons send them, so scene
/// and resource files can name them. Safe to call more than once.
void RegisterGameplayTypes();
