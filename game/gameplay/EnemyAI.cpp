#include "game/gameplay/EnemyAI.h"

#include "behaviour_tree/BehaviourRunner.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Field.h"
#include "engine/core/Random.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/PlayerMove.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/weapon.h"

namespace {

constexpr int kDeathLayer = 2;
constexpr int kCoinsPerDeath = 5;
// Pickups are thrown up to two units away in x and z and land at this height.
constexpr int kThrowReach = 2;
constexpr float kLandingHeight = 1.0f;
constexpr float kJumpPower = 2.0f;
constexpr float kJumpSeconds = 1.0f;
constexpr float kBobHeight = 1.5f;
constexpr float kBobSeconds = 0.8f;
// Below this share of its full health an enemy counts as hurt and looks for cover once.
constexpr float kHurtShare = 1.0f / 3.0f;

}  // namespace

void EnemyAI::Start() {
    // The runner sits beside this component; an enemy template that leaves the field unset
    // still reaches it.
    if (!behaviourRunner)
        behaviourRunner = Engine::Handle<Valmora::Ostrel::BehaviourRunner>(
            GetComponent<Valmora::Ostrel::BehaviourRunner>());
    if (auto* runner = behaviourRunner.Get()) blackbord = runner->GetBlackboard();
    if (blackbord) {
        blackbord->TryGetKey("MovePointsRandome", movePointKey);
        blackbord->TryGetKey("PlayerPos", playerKey);
        blackbord->TryGetKey("Is_Death", deathKey);
        blackbord->TryGetKey("Hurt", hurtKey);
        blackbord->TryGetKey("NoisePos", noiseKey);
        blackbord->TryGetKey("HeardNoise", heardNoiseKey);
    }

    HealthManager* health = GetComponent<HealthManager>();
    _HealthManager = Engine::Handle<HealthManager>(health);
    if (health) deathToken = health->Death.Subscribe([this] { OnHealthDeath(); });

    std::vector<weapon*> found;
    GetGameObject().GetComponentsInChildren(found);
    weaponEnemy.clear();
    for (weapon* gun : found) {
        gun->Damage = damage;
        gun->SetUpAudio();
        if (Engine::AudioSource* source = gun->GetAudioSource()) source->SetVolume(_Volume);
        weaponEnemy.emplace_back(gun);
    }
}

void EnemyAI::OnDestroy() {
    if (HealthManager* health = _HealthManager.Get()) health->Death.Unsubscribe(deathToken);
}

void EnemyAI::Update() {
    if (const Engine::Transform* facing = target.Get()) GetTransform().LookAt(facing->GetPosition());
    // The key notifies only on a real change, so the tree's observer hears of it once.
    if (hurtKey && deathKey && !deathKey->GetValue()) {
        if (const HealthManager* health = _HealthManager.Get())
            hurtKey->SetValue(health->GetHealth() < health->MaxHealth * kHurtShare);
    }
}

void EnemyAI::HearShot(const Engine::Vector3& origin) {
    if (!noiseKey || !heardNoiseKey) return;
    if (deathKey && deathKey->GetValue()) return;
    if (playerKey && playerKey->GetValue()) return;
    noiseKey->SetValue(origin);
    // Written even when it is already set, so news of a second shot before the tree took in the
    // first still moves NoisePos; the observer on HeardNoise hears of the first change only.
    heardNoiseKey->SetValue(true);
}

void EnemyAI::HearShotsNear(const Engine::Vector3& impact, const Engine::Vector3& origin) {
    GameManager* level = GameManager::instance();
    if (!level) return;
    constexpr float kReachSquared = kShotHearingRadius * kShotHearingRadius;
    for (const Engine::Handle<EnemyAI>& listed : level->All_Enemys) {
        EnemyAI* enemy = listed.Get();
        if (!enemy) continue;
        if ((enemy->GetTransform().GetPosition() - impact).SqrMagnitude() <= kReachSquared)
            enemy->HearShot(origin);
    }
}

void EnemyAI::OnTriggerEnter(Engine::Collider& other) {
    // An enemy shot from behind would otherwise walk on with its patrol while it dies: turned to
    // where the shot came from, its sight finds the shooter when it is in range and in the open,
    // and the tree takes up the fight. One facing the player already has nothing to learn.
    if (target || !other.CompareTag("Bollet")) return;
    const auto* flight = other.GetGameObject().GetComponent<Projectile>();
    const Engine::Transform* shooter = flight ? flight->GetShooter() : nullptr;
    if (!shooter || shooter->IsChildOf(GetTransform())) return;
    Engine::Vector3 towards = flight->GetOrigin();
    towards.y = GetTransform().GetPosition().y;
    GetTransform().LookAt(towards);
    if (shooter->GetGameObject().CompareTag("Player")) HearShot(flight->GetOrigin());
}

void EnemyAI::GetMovePoint() {
    target = nullptr;
    if (!movePointKey || MovePoints.empty()) return;
    const int index = Engine::Random::Range(0, static_cast<int>(MovePoints.size()));
    movePointKey->SetValue(MovePoints[static_cast<std::size_t>(index)]);
}

void EnemyAI::SetValueTarget() {
    if (playerKey) target = playerKey->GetValue();
}

void EnemyAI::InputShoot() {
    for (const Engine::Handle<weapon>& gun : weaponEnemy) {
        if (weapon* held = gun.Get()) held->InputShoot();
    }
}

void EnemyAI::OnHealthDeath() {
    // Without the key the tree could not stop acting, so the enemy does not die at all.
    if (!deathKey) return;
    deathKey->SetValue(true);
    if (GameManager* level = GameManager::instance()) level->RemoveEnemy(this);
    Death();
}

void EnemyAI::Death() {
    target = nullptr;
    if (Engine::Animator* animator = EnemyAnim.Get()) animator->SetLayerWeight(kDeathLayer, 1.0f);
    SetCoinsDeath();
    Engine::Destroy(GetComponent<Engine::CapsuleCollider>());
    Engine::Destroy(GetComponent<Engine::Rigidbody>());

    std::vector<PlayerMove*> players;
    GetGameObject().GetScene().FindObjectsOfType(players);
    if (!players.empty()) players.front()->RemoevEnemyFromList(this);

    if (Engine::ParticleEffect* effect = DeathEffetc.Get()) {
        effect->GetTransform().SetPosition(GetTransform().GetPosition());
        effect->Play();
    }
}

void EnemyAI::SetCoinsDeath() {
    if (Engine::Random::Range(0, 2) == 1) {
        // The one health pickup is already out: this death drops nothing at all.
        if (isSetHealthObj) return;
        if (healthObj) Throw(*healthObj);
        isSetHealthObj = true;
    }
    for (int i = 0; i < kCoinsPerDeath; ++i) {
        if (CoinsObj) Throw(*CoinsObj);
    }
}

void EnemyAI::Throw(const Engine::Template& pickup) const {
    const Engine::Vector3 from = GetTransform().GetPosition();
    Engine::GameObject& copy = pickup.Instantiate(from, Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    const int a = Engine::Random::Range(-kThrowReach, kThrowReach + 1);
    const int b = Engine::Random::Range(-kThrowReach, kThrowReach + 1);
    const Engine::Vector3 landing(from.x + static_cast<float>(a), kLandingHeight,
                                  from.z + static_cast<float>(b));
    Engine::Handle<Engine::Transform> thrown(&copy.GetTransform());
    Engine::Tween::Jump(thrown, landing, kJumpPower, 1, kJumpSeconds)
        .SetEase(Engine::Ease::OutBounce)
        .OnComplete([thrown] {
            Engine::Tween::MoveY(thrown, kBobHeight, kBobSeconds).SetLoops(-1, Engine::LoopType::Yoyo);
        });
}

void EnemyAI::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("behaviourRunner", behaviourRunner);
    visit.Field("MovePoints", MovePoints);
    visit.Field("EnemyAnim", EnemyAnim);
    visit.Field("_Volume", _Volume);
    visit.Field("damage", damage);
    visit.Field("CoinsObj", CoinsObj);
    visit.Field("healthObj", healthObj);
    visit.Field("isSetHealthObj", isSetHealthObj);
    visit.Field("DeathEffetc", DeathEffetc);
    Super::VisitFields(visit);
}
