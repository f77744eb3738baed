/*
 * Loads a level written as JSON text into the fixture's scene and checks that field values, object
 * references and start-up links come out right. The stored weapon selection goes in first, then
 * the text is loaded and one frame runs before the results are read. A weapon swap and a single
 * shot follow, so values from the file are also checked where they take effect.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/PlayerMove.h"
#include "game/gameplay/PlayerSansoer.h"
#include "game/gameplay/weapon.h"
#include "game/gameplay/weaponSwap.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameplayTestSupport.h"

namespace {

// A hero with two weapons, an enemy and the level manager, written as a designer writes them.
constexpr const char* kLevel = R"({"type": "Scene", "name": "Level", "objects": [
  {"id": 1, "name": "GameManager", "components": [
    {"type": "GameManager", "Door": {"ref": 5, "component": "Animator"}}]},
  {"id": 2, "name": "Hero", "components": [
    {"type": "HealthManager", "MaxHealth": 150},
    {"type": "PlayerManager", "PlayerHealth": 150},
    {"type": "PlayerMove", "speed": 6, "_Volume": 0.5},
    {"type": "weaponSwap", "weapons": [{"ref": 3}, {"ref": 4}]}],
   "children": [
    {"name": "Sensing", "components": [
      {"type": "SphereCollider", "radius": 8, "isTrigger": true}, {"type": "PlayerSansoer"}]},
    {"id": 3, "name": "Pistol", "components": [
      {"type": "AudioSource"},
      {"type": "weapon", "FireRate": 0.4, "MaxPoliteParShoote": 0, "Damage": 12}]},
    {"id": 4, "name": "Rifle", "components": [{"type": "weapon", "MaxPoliteParShoote": 3}]}]},
  {"id": 5, "name": "Door", "tag": "Door", "components": [{"type": "BoxCollider"}, {"type": "Animator"}]},
  {"id": 6, "name": "Point", "transform": {"position": [3, 0, 3]}},
  {"id": 7, "name": "Enemy", "tag": "Enemy", "transform": {"position": [0, 0, 12]}, "components": [
    {"type": "CapsuleCollider"}, {"type": "HealthManager"},
    {"type": "EnemyAI", "damage": 7, "MovePoints": [{"ref": 6}], "_Volume": 0.3}]}
]})";

class GameplaySceneFileTest : public GameTest::LevelFixture {};

TEST_F(GameplaySceneFileTest, ALevelFileHoldsEveryGameplayComponent) {
    // Index 1 is the second entry of the hero's `weapons` list, the Rifle. It is stored before the
    // load and the first frame so that it is already there whenever the selection is read.
    Engine::PlayerPrefs::SetInt(SaveKeys::WeaponIndex, 1);
    Engine::SceneLoader::LoadTextInto(*scene, kLevel, "Level.scene.json");
    ASSERT_FALSE(log.Contains(Engine::LogLevel::Error, ""))
        << (log.entries.empty() ? "" : log.entries.front().message);
    // `All_Enemys`, `_playerSansoer`, `_Weapon` and `health` are not written in the level text, so
    // the checks on them below depend on the components having filled them by the end of this
    // frame.
    Step();

    GameManager* level = GameManager::instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Door.Get(), Object("Door").GetComponent<Engine::Animator>());
    ASSERT_EQ(level->All_Enemys.size(), 1u);

    auto& hero = Object("Hero");
    auto* mover = hero.GetComponent<PlayerMove>();
    EXPECT_FLOAT_EQ(mover->speed, 6.0f);
    EXPECT_EQ(mover->_playerSansoer.Get(), Object("Hero/Sensing").GetComponent<PlayerSansoer>());
    EXPECT_EQ(mover->_Weapon.Get(), Object("Hero/Rifle").GetComponent<weapon>())
        << "the stored selection is the one fired";
    // `Find` sees active objects only, so a null result here means the Pistol is switched off, not
    // that it failed to load. The same path is found again after the swap below.
    EXPECT_FALSE(Engine::SceneManager::Find("Hero/Pistol")) << "only the selected weapon is shown";
    EXPECT_FLOAT_EQ(hero.GetComponent<HealthManager>()->health, 150.0f);

    auto* enemy = Object("Enemy").GetComponent<EnemyAI>();
    EXPECT_EQ(enemy->damage, 7);
    ASSERT_EQ(enemy->MovePoints.size(), 1u);
    // The reference in the file names no component, and the field receives the Transform of object
    // 6.
    EXPECT_EQ(enemy->MovePoints[0].Get(), &Object("Point").GetTransform());

    // The swap back shows the pistol, set up as the file says.
    hero.GetComponent<weaponSwap>()->SetWeapon(0);
    auto* pistol = Object("Hero/Pistol").GetComponent<weapon>();
    ASSERT_EQ(mover->_Weapon.Get(), pistol);
    // The Pistol's AudioSource has no volume in the file. The 0.5 is the `_Volume` of the hero's
    // PlayerMove, distinct from the enemy's 0.3.
    EXPECT_FLOAT_EQ(pistol->GetAudioSource()->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(pistol->FireRate, 0.4f);
    // The template carries damage 1, so the 12 found on the shot can only come from the Pistol. It
    // has to be set before the shot is fired.
    pistol->PP = ProjectileTemplate(1);
    pistol->InputShoot();
    std::vector<Engine::GameObject*> shots;
    scene->FindGameObjectsWithTag("Bollet", shots);
    // `ProjectileTemplate` destroys its tagged model object at once, so the one object counted
    // here is the shot itself.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.front()->GetComponent<DamageWeapon>()->Damage, 12) << "the file's damage is carried";
}

}  // namespace
