#pragma once

/// Registers every class of the game (gameplay and progression) so scene and resource files can
/// name them. Call once at start-up, after the engine's and the framework's types.
void RegisterGameTypes();
