#pragma once

/// Registers every class of the game (gameplay and progression) so scene and resource files can
/// name them. Call at start-up, after the engine's and the framework's types; it runs once for the
/// process, and later calls (from any thread) wait for that run and return.
void RegisterGameTypes();
