#include "game/GameTypes.h"

#include <mutex>

#include "game/gameplay/GameplayTypes.h"
#include "game/progression/ProgressionTypes.h"

void RegisterGameTypes() {
    // Once for the process: every world of the game (each simulated game's) reads the same tables.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterGameplayTypes();
        RegisterProgressionTypes();
    });
}
