#include "game/gameplay/GameplayTypes.h"

#include "engine/core/Type.h"
#include "game/gameplay/SoundManager.h"
#include "game/gameplay/SoundObject.h"
#include "game/gameplay/weaponSwap.h"

void RegisterGameplayTypes() {
    Engine::TypeRegistry::Register<Ob_Lark::SoundObject>();
    Engine::TypeRegistry::Register<Ob_Lark::SoundManager>();
    Engine::TypeRegistry::Register<weaponSwap>();
}
