#include "game/gameplay/GameplayTypes.h"

#include "behaviour_tree/AssetCheck.h"
#include "engine/core/Type.h"
#include "game/gameplay/DamageWeapon.h"
#include "game/gameplay/DoorNotice.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/HeroHealthBar.h"
#include "game/gameplay/HitFeedback.h"
#include "game/gameplay/PauseMenu.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/PlayerMove.h"
#include "game/gameplay/PlayerSansoer.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SoundManager.h"
#include "game/gameplay/SoundObject.h"
#include "game/gameplay/VolumeSlider.h"
#include "game/gameplay/weapon.h"
#include "game/gameplay/weaponSwap.h"

namespace {

template <class T, void (T::*Method)()>
void AddMessage(const char* name) {
    T::StaticType().AddMessage(
        name, [](Engine::Object& target, const Engine::Value*) { (static_cast<T&>(target).*Method)(); });
}

}  // namespace

void RegisterGameplayTypes() {
    Engine::TypeRegistry::Register<Ob_Lark::SoundObject>();
    // The sound list (Resources/SoundData.json) is an asset file of the game.
    Valmora::Ostrel::RegisterCheckedAssetType(Ob_Lark::SoundObject::StaticType());
    Engine::TypeRegistry::Register<Ob_Lark::SoundManager>();
    Engine::TypeRegistry::Register<weaponSwap>();
    Engine::TypeRegistry::Register<GameManager>();
    Engine::TypeRegistry::Register<PlayerManager>();
    Engine::TypeRegistry::Register<PlayerMove>();
    Engine::TypeRegistry::Register<PlayerSansoer>();
    Engine::TypeRegistry::Register<weapon>();
    Engine::TypeRegistry::Register<DamageWeapon>();
    Engine::TypeRegistry::Register<Projectile>();
    Engine::TypeRegistry::Register<HealthManager>();
    Engine::TypeRegistry::Register<EnemyAI>();
    // The level's look and feel around the rules: HUD, pause, feedback.
    Engine::TypeRegistry::Register<HitFeedback>();
    Engine::TypeRegistry::Register<HeroHealthBar>();
    Engine::TypeRegistry::Register<PauseMenu>();
    Engine::TypeRegistry::Register<VolumeSlider>();
    Engine::TypeRegistry::Register<DoorNotice>();

    static bool messagesAdded = false;
    if (messagesAdded) return;
    messagesAdded = true;
    // The enemy trees call these by name through their send-message task.
    AddMessage<EnemyAI, &EnemyAI::GetMovePoint>("GetMovePoint");
    AddMessage<EnemyAI, &EnemyAI::SetValueTarget>("SetValueTarget");
    AddMessage<EnemyAI, &EnemyAI::InputShoot>("InputShoot");
    // The end panels' buttons are bound to these in the level scenes.
    AddMessage<GameManager, &GameManager::RestartUi>("RestartUi");
    AddMessage<GameManager, &GameManager::ClimpButton>("ClimpButton");
    // The pause button and the pause panel's buttons.
    AddMessage<PauseMenu, &PauseMenu::Pause>("Pause");
    AddMessage<PauseMenu, &PauseMenu::Resume>("Resume");
    AddMessage<PauseMenu, &PauseMenu::BackToMenu>("BackToMenu");
}
