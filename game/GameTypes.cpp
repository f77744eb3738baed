#include "game/GameTypes.h"

#include "game/gameplay/GameplayTypes.h"
#include "game/progression/ProgressionTypes.h"

void RegisterGameTypes() {
    RegisterGameplayTypes();
    RegisterProgressionTypes();
}
