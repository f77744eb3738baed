/*
 * Runs the engine, settings, framework and game set-up steps in one fixed order, settings before
 * framework.
 */
#include "apps/game/GameSetup.h"

#include "engine/app/EngineTypes.h"
#include "engine/app/ProjectSettings.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"

void RegisterAllTypes() {
    Engine::RegisterEngineTypes();
    (void)Engine::ProjectSettings::Load();
    Valmora::Ostrel::RegisterFrameworkTypes();
    RegisterGameTypes();
}
