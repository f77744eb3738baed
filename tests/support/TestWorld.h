#pragma once

#include "engine/core/World.h"

namespace TestWorld {

/// Every test runs in a world of its own: the test programs' main makes a fresh `Engine::World`
/// current before each test's fixture is made and destroys it after the fixture is gone, so no
/// test sees what another left behind (scenes, stored preferences, the clock, the random
/// generator, registries) and none resets anything by hand. Outside a test (listing the tests,
/// making parameter tables) a world for the whole program is current.

/// Ends the current test's world, as a program does at exit, and makes a fresh one current in its
/// place: the same program started again. Everything the old world held is gone, so a fixture
/// sets up again what it needs of the new one (its data folder, its log capture, play mode).
void Restart();

}  // namespace TestWorld
