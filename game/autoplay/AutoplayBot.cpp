#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/PauseMenu.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/PlayerMove.h"
#include "game/progression/CharacterCard.h"
#include "game/progression/MainMenuManager.h"
#include "game/progression/StoreManager.h"
#include "game/progression/WeaponCard.h"

namespace {

// Frames left between two menu actions, so slides and fades finish before the next tap, as a
// person waits to see what a press did.
constexpr std::int64_t kSettleFrames = 45;
// End panels slide in for a second and the completion panel's score counts up until a second and
// a half; their buttons are pressed once all of it can be read.
constexpr std::int64_t kPanelSettleFrames = 120;
// A menu step that cannot be done within this many frames (a button missing from the scene or
// covered) is skipped rather than blocking the run.
constexpr std::int64_t kStepPatienceFrames = 600;
// The stick is held by its own pointer, so panel taps (pointer 0) never cancel a walk.
constexpr int kStickPointer = 1;
// How far the knob is pushed, as a fraction of the pad radius: full speed, clear of the rim.
constexpr float kStickPush = 0.9f;
// A path corner closer than this (world units, on the ground plane) counts as reached.
constexpr float kCornerReached = 0.3f;
// The hero stands and lets its gun work when its target is this close and in the line of fire.
constexpr float kEngageDistance = 6.0f;
// A hero walking that has not moved this far (world units) in this many seconds is stuck, and
// side-steps for a while.
constexpr float kProgressDistance = 0.3f;
constexpr float kStuckSeconds = 1.0f;
constexpr float kSideStepSeconds = 0.5f;
// Seconds beyond the walk there spent going for one pickup before it is given up as out of reach.
constexpr float kPickupPatience = 10.0f;
// Seconds a target may stand under fire without losing health before the hero closes in.
constexpr float kEngagePatience = 2.0f;
// Below this share of full health a health pickup goes before the enemies.
constexpr float kLowHealthShare = 0.6f;
// Picking fights: each other living enemy within this distance of a candidate counts as this
// much extra distance to it.
constexpr float kGroupRadius = 7.0f;
constexpr float kGroupPenalty = 5.0f;
// Backing off: below this share of full health, hit within the last `kUnderFireSeconds` with no
// target of its own in range, the hero walks back to where it stood `kTrailStep` times
// `kBackOffSteps` seconds ago.
constexpr float kBackOffShare = 0.4f;
constexpr float kUnderFireSeconds = 1.5f;
constexpr float kTrailStep = 0.5f;
constexpr std::size_t kBackOffSteps = 6;
// A health pickup this close is worth the detour once the hero has lost this share of health.
constexpr float kDetourDistance = 6.0f;
constexpr float kDetourShare = 0.85f;
// Game time without any headway in the level (no enemy losing health, no pickup taken) after
// which the bot reports what it is stuck on.
constexpr float kNoHeadwaySeconds = 30.0f;

float GroundDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

PlayerMove* FindHero() {
    std::vector<PlayerMove*> heroes;
    Engine::SceneManager::GetActiveScene().FindObjectsOfType(heroes);
    return heroes.empty() ? nullptr : heroes.front();
}

int LivingEnemies(const GameManager& level) {
    return static_cast<int>(
        std::count_if(level.All_Enemys.begin(), level.All_Enemys.end(),
                      [](const Engine::Handle<EnemyAI>& enemy) { return enemy.Get() != nullptr; }));
}

float LivingEnemiesHealth(const GameManager& level) {
    float total = 0.0f;
    for (const Engine::Handle<EnemyAI>& handle : level.All_Enemys) {
        const EnemyAI* enemy = handle.Get();
        const HealthManager* health = enemy ? enemy->GetComponent<HealthManager>() : nullptr;
        if (health) total += std::max(health->health, 0.0f);
    }
    return total;
}

const char* DescribePath(const Engine::NavMeshPath& path) {
    if (!Engine::NavMesh::HasNavMesh()) return "no navigation mesh, walking straight";
    switch (path.GetStatus()) {
        case Engine::NavMeshPathStatus::PathComplete:
            return "path complete";
        case Engine::NavMeshPathStatus::PathPartial:
            return "path partial, ends short of the goal";
        case Engine::NavMeshPathStatus::PathInvalid:
            break;
    }
    return "no path, walking straight";
}

}  // namespace

std::string AutoplayLevelReport::ToLine() const {
    // The result stays last: scripts look for lines ending in "completed".
    const std::string booked = result == "completed" ? fmt::format("score {}, ", score) : std::string();
    return fmt::format(
        "level {}: {:.2f} s, {}{} enemies killed, {} coins, {:g} damage taken, {} deaths, {} revivals, {}",
        buildIndex, seconds, booked, enemiesKilled, coins, damageTaken, deaths, revivals, result);
}

AutoplayBot::AutoplayBot(Options options) : options(options) {}

AutoplayBot::~AutoplayBot() {
    if (frameToken != 0) Engine::EngineSystems::FrameEnded().Unsubscribe(frameToken);
    if (sceneToken != 0) Engine::SceneManager::SceneLoaded().Unsubscribe(sceneToken);
}

void AutoplayBot::Install() {
    if (frameToken != 0) return;
    frameToken = Engine::EngineSystems::FrameEnded().Subscribe([this] { Step(); });
    sceneToken =
        Engine::SceneManager::SceneLoaded().Subscribe([this](const Engine::Scene&) { sceneChanged = true; });
}

void AutoplayBot::Step() {
    if (sceneChanged) {
        // A load resets the UI input, so nothing this bot held is held any more.
        sceneChanged = false;
        stickHeld = false;
        onMenu = false;
    }
    if (MainMenuManager::instance()) {
        if (inLevel && !levelEnded) EndLevel("left");
        inLevel = false;
        PlayMenu();
    } else if (GameManager::instance()) {
        if (!inLevel) BeginLevel(Engine::SceneManager::GetActiveSceneIndex());
        PlayLevel();
    }
}

// ---- main menu -------------------------------------------------------------------------------

void AutoplayBot::PlayMenu() {
    const std::int64_t frame = Engine::Time::GetFrameCount();
    if (!onMenu) {
        onMenu = true;
        menuStep = 0;
        stepStarted = frame;
        waitUntilFrame = frame + kSettleFrames;
        if (options.levels > 0 && completed >= options.levels) {
            Engine::Application::Quit();
            return;
        }
        if (playPressed) {
            // The menu came back instead of a level: there is none to play, and pressing again
            // would only loop.
            Engine::Debug::LogWarning("autoplay: the play button opened no level; stopping");
            Engine::Application::Quit();
            return;
        }
    }
    if (frame < waitUntilFrame) return;

    // One visit of the menu, in order: each step taps a button, or buys in the open store until
    // nothing more can be bought. The last step, play, leaves the menu.
    struct Action {
        const char* button;
        bool (AutoplayBot::*buy)();
    };
    static constexpr Action kVisit[] = {
        {"WeaponStoreButton", nullptr},
        {nullptr, &AutoplayBot::BuyWeapon},
        {"CloseStoreButton", nullptr},
        {"CharacterStoreButton", nullptr},
        {nullptr, &AutoplayBot::BuyCharacter},
        {"CloseStoreButton", nullptr},
        {"PlayButton", nullptr},
    };
    constexpr std::size_t kPlay = std::size(kVisit) - 1;

    const Action& action = kVisit[menuStep];
    bool done = false;
    if (action.buy) {
        if ((this->*action.buy)()) {
            waitUntilFrame = frame + kSettleFrames;
            return;
        }
        done = true;  // nothing left to buy: go on at once
    } else {
        done = TapNamed(action.button);
        if (done) waitUntilFrame = frame + kSettleFrames;
    }
    if (menuStep == kPlay) {
        // Play loads the level at the end of the frame; pressed again only if it did not land.
        if (done) {
            playPressed = true;
            waitUntilFrame = frame + kStepPatienceFrames;
        }
        return;
    }
    if (done || frame - stepStarted > kStepPatienceFrames) {
        ++menuStep;
        stepStarted = frame;
        triedCards.clear();
    }
}

bool AutoplayBot::TapWhenReachable(Engine::Selectable& target) {
    const auto* rect = target.GetComponent<Engine::RectTransform>();
    if (!rect || !target.IsInteractableInHierarchy()) return false;
    const Engine::Vector2 centre = rect->GetScreenRect().Center();
    if (Engine::UIInput::FindTarget(centre) != &target) {
        // Scrolled out of its list (a short window): turn the wheel towards it, as a person
        // would, and try again on a later step.
        for (const Engine::Transform* t = target.GetTransform().GetParent(); t; t = t->GetParent()) {
            const auto* view = t->GetGameObject().GetComponent<Engine::ScrollRect>();
            const auto* viewRect = view ? view->GetComponent<Engine::RectTransform>() : nullptr;
            if (!viewRect) continue;
            const Engine::Rect shown = viewRect->GetScreenRect();
            if (centre.y < shown.y) Engine::UIInput::Scroll(shown.Center(), 1.0f);
            if (centre.y > shown.y + shown.height) Engine::UIInput::Scroll(shown.Center(), -1.0f);
            break;
        }
        return false;
    }
    Engine::UIInput::Tap(centre);
    return true;
}

bool AutoplayBot::TapNamed(const char* name) {
    Engine::GameObject* object = Engine::SceneManager::Find(name);
    auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
    return button && TapWhenReachable(*button);
}

bool AutoplayBot::BuyWeapon() {
    const MainMenuManager* menu = MainMenuManager::instance();
    std::vector<WeaponCard*> cards;
    Engine::SceneManager::GetActiveScene().FindObjectsOfType(cards);
    WeaponCard* best = nullptr;
    for (WeaponCard* card : cards) {
        const WeaponsData& data = card->GetWeaponsData();
        if (data.is_Puy || data.LevelToOpen > menu->LevelPlayer || data.price > menu->MonyPlayer) continue;
        if (std::find(triedCards.begin(), triedCards.end(), card->GetWeaponIndex()) != triedCards.end())
            continue;
        if (!best || data.price > best->GetWeaponsData().price) best = card;
    }
    if (!best) return false;
    // A card scrolled out of sight is tried again once the list has moved (see TapWhenReachable).
    Engine::Button* button = best->GetGetButton();
    if (!button || TapWhenReachable(*button)) triedCards.push_back(best->GetWeaponIndex());
    return true;
}

bool AutoplayBot::BuyCharacter() {
    const MainMenuManager* menu = MainMenuManager::instance();
    std::vector<StoreManager*> stores;
    Engine::SceneManager::GetActiveScene().FindObjectsOfType(stores);
    if (stores.empty()) return false;
    const std::vector<CharacterData>& catalogue = stores.front()->_CharacterData;
    std::vector<CharacterCard*> cards;
    Engine::SceneManager::GetActiveScene().FindObjectsOfType(cards);
    CharacterCard* best = nullptr;
    int bestPrice = 0;
    for (CharacterCard* card : cards) {
        const int index = card->GetCharacterIndex();
        if (index < 0 || static_cast<std::size_t>(index) >= catalogue.size()) continue;
        const CharacterData& data = catalogue[static_cast<std::size_t>(index)];
        if (data.is_Puy || data.LevelToOpen > menu->LevelPlayer || data.price > menu->MonyPlayer) continue;
        if (std::find(triedCards.begin(), triedCards.end(), index) != triedCards.end()) continue;
        if (!best || data.price > bestPrice) {
            best = card;
            bestPrice = data.price;
        }
    }
    if (!best) return false;
    Engine::Button* button = best->GetSelectButton();
    if (!button || TapWhenReachable(*button)) triedCards.push_back(best->GetCharacterIndex());
    return true;
}

// ---- level ---------------------------------------------------------------------------------

void AutoplayBot::BeginLevel(int buildIndex) {
    inLevel = true;
    playPressed = false;
    levelEnded = false;
    current = AutoplayLevelReport{};
    current.buildIndex = buildIndex;
    levelStart = Engine::Time::GetTime();
    enemiesAtStart = -1;  // the manager lists its enemies at its start, which may be this frame
    lastHealth = -1.0f;
    wasGameOver = false;
    panelSeen = -1;
    stickHeld = false;
    skippedPickups.clear();
    chased = {};
    trailNext = 0;
    trailCount = 0;
    trailTakenAt = -1.0f;
    trailHealth = -1.0f;
    lastHitAt = -1000.0f;
    chasedFrame = -1;
    engagedTarget = nullptr;
    goalName.clear();
    enemyHealthLeft = -1.0f;  // taken at the first look
    pickupsLeft = 0;
    headwaySince = levelStart;
    stuckReported = false;
}

void AutoplayBot::EndLevel(const char* result) {
    levelEnded = true;
    ReleaseStick();
    current.seconds = Engine::Time::GetTime() - levelStart;
    if (const GameManager* level = GameManager::instance()) {
        current.coins = level->MonyGame;
        if (enemiesAtStart >= 0) current.enemiesKilled = enemiesAtStart - LivingEnemies(*level);
        // What the completion panel shows as booked, read as a player reads it.
        if (const Engine::Text* score = level->Scoretext.Get();
            score && std::string_view(result) == "completed")
            current.score = std::atoi(score->GetText().c_str());
    }
    current.result = result;
    if (current.result == "completed") ++completed;
    reports.push_back(current);
    if (onLevelEnded) onLevelEnded(current);
}

void AutoplayBot::PlayLevel() {
    GameManager* level = GameManager::instance();
    if (enemiesAtStart < 0) enemiesAtStart = static_cast<int>(level->All_Enemys.size());
    PlayerMove* hero = FindHero();
    const HealthManager* health = hero ? hero->GetComponent<HealthManager>() : nullptr;
    if (health) {
        // The first look may come after the first hits: count from the full health given at start.
        if (lastHealth < 0.0f) {
            const PlayerManager* player = hero->GetComponent<PlayerManager>();
            lastHealth = player ? player->PlayerHealth : health->health;
        }
        // Hits on a hero already at zero (shots still in flight at its death) take nothing more.
        const float now = std::max(health->health, 0.0f);
        if (now < lastHealth) current.damageTaken += lastHealth - now;
        lastHealth = now;
    }
    if (levelEnded) {
        (void)PressPanelButton(level->_GameComplateObj.Get());
        return;
    }
    // Paused (the window lost the focus while the bot played): carry on, as a player would.
    std::vector<PauseMenu*> pauses;
    Engine::SceneManager::GetActiveScene().FindObjectsOfType(pauses);
    if (!pauses.empty() && pauses.front()->IsPaused()) {
        ReleaseStick();
        (void)TapNamed("ResumeButton");
        return;
    }

    Engine::RectTransform* complete = level->_GameComplateObj.Get();
    if (complete && complete->GetGameObject().IsActiveInHierarchy()) {
        EndLevel("completed");
        return;
    }
    Engine::RectTransform* gameOver = level->GameOverObj.Get();
    if (gameOver && gameOver->GetGameObject().IsActiveInHierarchy()) {
        if (!wasGameOver) {
            wasGameOver = true;
            ++current.deaths;
            ReleaseStick();
        }
        if (PressPanelButton(gameOver)) ++current.revivals;
        return;
    }
    wasGameOver = false;
    panelSeen = -1;

    if (Engine::Time::GetTime() - levelStart > options.levelTimeLimit) {
        timedOut = true;
        EndLevel("timed out");
        Engine::Application::Quit();
        return;
    }
    if (!hero) return;
    const Engine::Vector3 at = hero->GetTransform().GetPosition();
    Engine::Vector3 goal;
    const bool walking = ChooseGoal(at, goal);
    if (walking) {
        Steer(at, goal);
    } else {
        ReleaseStick();
    }
    WatchProgress(*level, at, walking, goal);
}

void AutoplayBot::WatchProgress(const GameManager& level, const Engine::Vector3& hero, bool walking,
                                const Engine::Vector3& goal) {
    const float now = Engine::Time::GetTime();
    const float enemyHealth = LivingEnemiesHealth(level);
    int pickups = 0;
    for (const char* tag : {"coins", "GetHealth"}) {
        scratchObjects.clear();
        Engine::SceneManager::FindGameObjectsWithTag(tag, scratchObjects);
        pickups += static_cast<int>(scratchObjects.size());
    }
    // A kill drops pickups, so fewer pickups or less enemy health is headway, and more pickups
    // only resets the count to beat.
    const bool headway = enemyHealth < enemyHealthLeft || pickups < pickupsLeft;
    if (headway || enemyHealthLeft < 0.0f) {
        headwaySince = now;
        stuckReported = false;
    }
    enemyHealthLeft = enemyHealth;
    pickupsLeft = pickups;
    if (stuckReported || now - headwaySince < kNoHeadwaySeconds) return;
    stuckReported = true;
    std::string doing;
    if (walking) {
        doing = fmt::format("walking to {} at ({:.2f}, {:.2f}, {:.2f}); {}", goalName, goal.x, goal.y, goal.z,
                            DescribePath(path));
        if (Engine::NavMesh::HasNavMesh() && path.GetStatus() != Engine::NavMeshPathStatus::PathInvalid)
            doing += fmt::format(", {} corners", path.GetCorners().size());
    } else {
        doing = "standing, " + goalName;
    }
    Engine::Debug::LogWarning(
        fmt::format("autoplay: no headway in level {} for {:.0f} s (enemies left: {}, pickups left: {}): {}; "
                    "the hero is at ({:.2f}, {:.2f}, {:.2f})",
                    current.buildIndex, now - headwaySince, LivingEnemies(level), pickups, doing, hero.x,
                    hero.y, hero.z));
}

bool AutoplayBot::ChooseGoal(const Engine::Vector3& hero, Engine::Vector3& goal) {
    const GameManager* level = GameManager::instance();
    const PlayerMove* mover = FindHero();
    const HealthManager* health = mover->GetComponent<HealthManager>();

    if (health) RecordTrail(hero, *health);
    if (health && health->health < health->MaxHealth * kLowHealthShare) {
        if (Engine::GameObject* pickup = PickupToChase("GetHealth", hero)) {
            goalName = "a health pickup";
            goal = Chase(*pickup, hero, mover->speed);
            return true;
        }
    }
    if (health) {
        if (Engine::GameObject* pickup = HealthOnTheWay(hero, *health)) {
            goalName = "a health pickup on the way";
            goal = Chase(*pickup, hero, mover->speed);
            return true;
        }
        if (BackOff(hero, *health, goal)) return true;
    }

    if (const EnemyAI* nearest = PickFight(hero)) {
        // A living target close and in the line of fire: stand still and let the gun work, as
        // long as the shots are seen to hurt it. A target that takes no damage for a while is
        // walked up to: one walking across the line of fire outruns shots aimed where it stands,
        // and from nearer they arrive before it has moved out of their way.
        const Engine::Transform* aimed = mover->EnemyAttack.Get();
        const EnemyAI* target = aimed ? aimed->GetComponent<EnemyAI>() : nullptr;
        const bool alive =
            target && std::any_of(level->All_Enemys.begin(), level->All_Enemys.end(),
                                  [target](const Engine::Handle<EnemyAI>& e) { return e.Get() == target; });
        if (mover->can_shoot && alive && GroundDistance(hero, aimed->GetPosition()) < kEngageDistance) {
            const HealthManager* targetHealth = target->GetComponent<HealthManager>();
            const float now = Engine::Time::GetTime();
            const float targetHp = targetHealth ? targetHealth->health : 0.0f;
            if (engagedTarget != target || targetHp < engagedHealth) {
                engagedTarget = Engine::Handle<const EnemyAI>(target);
                engagedHealth = targetHp;
                engagedSince = now;
            }
            goalName = target->GetGameObject().GetName();
            if (now - engagedSince < kEngagePatience) {
                goalName.insert(0, "firing at ");
                return false;
            }
            goal = aimed->GetPosition();
            return true;
        }
        goalName = nearest->GetGameObject().GetName();
        goal = nearest->GetTransform().GetPosition();
        return true;
    }

    for (const char* tag : {"coins", "GetHealth"}) {
        if (Engine::GameObject* pickup = PickupToChase(tag, hero)) {
            goalName = tag == std::string_view("coins") ? "a coin" : "a health pickup";
            goal = Chase(*pickup, hero, mover->speed);
            return true;
        }
    }

    if (const Engine::Animator* door = level->Door.Get()) {
        goalName = "the door";
        goal = door->GetTransform().GetPosition();
        return true;
    }
    goalName = "nothing left to do";
    return false;
}

const EnemyAI* AutoplayBot::PickFight(const Engine::Vector3& hero) const {
    const GameManager* level = GameManager::instance();
    const EnemyAI* best = nullptr;
    float bestCost = 0.0f;
    for (const Engine::Handle<EnemyAI>& handle : level->All_Enemys) {
        const EnemyAI* enemy = handle.Get();
        if (!enemy) continue;
        const Engine::Vector3 at = enemy->GetTransform().GetPosition();
        float cost = GroundDistance(hero, at);
        for (const Engine::Handle<EnemyAI>& other : level->All_Enemys) {
            const EnemyAI* near = other.Get();
            if (near && near != enemy &&
                GroundDistance(at, near->GetTransform().GetPosition()) < kGroupRadius)
                cost += kGroupPenalty;
        }
        if (!best || cost < bestCost) {
            best = enemy;
            bestCost = cost;
        }
    }
    return best;
}

float AutoplayBot::WalkLength(const Engine::Vector3& from, const Engine::Vector3& to) {
    if (!Engine::NavMesh::HasNavMesh() ||
        !Engine::NavMesh::CalculatePath(from, to, Engine::NavMesh::kAllAreas, probePath) ||
        probePath.GetStatus() == Engine::NavMeshPathStatus::PathInvalid || probePath.GetCorners().empty()) {
        return GroundDistance(from, to);
    }
    // A partial path ends short of the goal (a pickup above the mesh): the rest is walked straight.
    return probePath.GetLength() + GroundDistance(probePath.GetCorners().back(), to);
}

Engine::GameObject* AutoplayBot::PickupToChase(const char* tag, const Engine::Vector3& hero) {
    const auto skipped = [this](const Engine::GameObject* object) {
        return std::any_of(
            skippedPickups.begin(), skippedPickups.end(),
            [object](const Engine::Handle<Engine::GameObject>& s) { return s.Get() == object; });
    };
    // Stay with the pickup being walked to. Choosing afresh every frame turned the hero back and
    // forth for good between two pickups about as far away on either side of a wall: the walk
    // round the wall towards one brings the other nearer.
    Engine::GameObject* current = chased.Get();
    if (current && current->IsActiveInHierarchy() && current->CompareTag(tag) && !skipped(current))
        return current;
    // The nearest by the walk, not as the crow flies: a pickup just behind a wall is far.
    scratchObjects.clear();
    Engine::SceneManager::FindGameObjectsWithTag(tag, scratchObjects);
    Engine::GameObject* best = nullptr;
    float bestLength = 0.0f;
    for (Engine::GameObject* object : scratchObjects) {
        if (skipped(object)) continue;
        const float length = WalkLength(hero, object->GetTransform().GetPosition());
        if (!best || length < bestLength) {
            best = object;
            bestLength = length;
        }
    }
    return best;
}

void AutoplayBot::RecordTrail(const Engine::Vector3& hero, const HealthManager& health) {
    const float now = Engine::Time::GetTime();
    if (trailHealth >= 0.0f && health.health < trailHealth) lastHitAt = now;
    trailHealth = health.health;
    if (trailTakenAt >= 0.0f && now - trailTakenAt < kTrailStep) return;
    trailTakenAt = now;
    trail[trailNext] = hero;
    trailNext = (trailNext + 1) % kTrailLength;
    trailCount = std::min(trailCount + 1, kTrailLength);
}

bool AutoplayBot::BackOff(const Engine::Vector3& hero, const HealthManager& health, Engine::Vector3& goal) {
    if (health.health >= health.MaxHealth * kBackOffShare) return false;
    if (Engine::Time::GetTime() - lastHitAt > kUnderFireSeconds) return false;
    // With an enemy of its own in the line of fire the hero stands and shoots: turning away
    // would only lose the shots already on their way.
    const PlayerMove* mover = FindHero();
    if (mover && mover->can_shoot && mover->EnemyAttack.Get()) return false;
    if (trailCount < kBackOffSteps) return false;
    goal = trail[(trailNext + kTrailLength - kBackOffSteps) % kTrailLength];
    return GroundDistance(hero, goal) > kCornerReached;
}

Engine::GameObject* AutoplayBot::HealthOnTheWay(const Engine::Vector3& hero, const HealthManager& health) {
    if (health.health >= health.MaxHealth * kDetourShare) return nullptr;
    Engine::GameObject* pickup = PickupToChase("GetHealth", hero);
    if (!pickup || WalkLength(hero, pickup->GetTransform().GetPosition()) > kDetourDistance) return nullptr;
    return pickup;
}

Engine::Vector3 AutoplayBot::Chase(Engine::GameObject& pickup, const Engine::Vector3& hero, float speed) {
    const float now = Engine::Time::GetTime();
    const std::int64_t frame = Engine::Time::GetFrameCount();
    const Engine::Vector3 at = pickup.GetTransform().GetPosition();
    if (chased.Get() != &pickup || chasedFrame != frame - 1) {
        // A new chase, or one taken up again after a fight or a revival: the patience is the walk
        // there at the hero's speed plus a margin.
        chased = Engine::Handle<Engine::GameObject>(&pickup);
        chasedSince = now;
        chasePatience = kPickupPatience + WalkLength(hero, at) / std::max(speed, 1.0f);
    } else if (now - chasedSince > chasePatience) {
        // Thrown where the hero cannot reach (into a crate, against a wall): leave it.
        skippedPickups.emplace_back(&pickup);
    }
    chasedFrame = frame;
    return at;
}

void AutoplayBot::Steer(const Engine::Vector3& hero, const Engine::Vector3& goal) {
    Engine::Vector3 next = goal;
    if (Engine::NavMesh::HasNavMesh() &&
        Engine::NavMesh::CalculatePath(hero, goal, Engine::NavMesh::kAllAreas, path) &&
        path.GetStatus() != Engine::NavMeshPathStatus::PathInvalid) {
        // The first corner not yet reached; past the last one (a partial path ending short of
        // a closed door or a pickup above the mesh) head straight for the goal.
        for (const Engine::Vector3& corner : path.GetCorners()) {
            if (GroundDistance(hero, corner) > kCornerReached) {
                next = corner;
                break;
            }
        }
    }
    float dx = next.x - hero.x;
    float dz = next.z - hero.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length < 1e-4f) {
        ReleaseStick();
        return;
    }
    dx /= length;
    dz /= length;

    // Caught on a corner the path hugs more tightly than the hero's capsule can pass: side-step
    // for a moment, to the other side each time, then take the path again.
    const float now = Engine::Time::GetTime();
    if (GroundDistance(hero, progressAt) > kProgressDistance) {
        progressAt = hero;
        progressSince = now;
    } else if (now - progressSince > kStuckSeconds) {
        sideStepUntil = now + kSideStepSeconds;
        sideStepLeft = !sideStepLeft;
        progressAt = hero;
        progressSince = now;
    }
    if (now < sideStepUntil) {
        const float side = sideStepLeft ? 1.0f : -1.0f;
        const float turnedX = -dz * side;
        dz = dx * side;
        dx = turnedX;
    }

    std::vector<Engine::Joystick*> sticks;
    Engine::SceneManager::GetActiveScene().FindObjectsOfType(sticks);
    Engine::Joystick* stick = sticks.empty() ? nullptr : sticks.front();
    const auto* rect = stick ? stick->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The pad at rest: where a thumb lands on a floating stick, the stick itself when fixed.
    const Engine::Rect pad = stick->GetPadScreenRect();
    const Engine::Vector2 centre = pad.Center();
    const float radius = std::min(pad.width, pad.height) * 0.5f * std::max(stick->GetHandleRange(), 1e-3f);
    // The stick's vertical axis walks along world z, its horizontal one along world x.
    const Engine::Vector2 knob = centre + Engine::Vector2(dx, dz) * (radius * kStickPush);
    if (!stickHeld) {
        if (Engine::UIInput::FindTarget(centre) != stick) return;
        Engine::UIInput::PointerDown(centre, kStickPointer);
        stickHeld = true;
    }
    Engine::UIInput::PointerMove(knob, kStickPointer);
}

void AutoplayBot::ReleaseStick() {
    if (!stickHeld) return;
    stickHeld = false;
    if (Engine::UIInput::IsPointerDown(kStickPointer))
        Engine::UIInput::PointerUp({0.0f, 0.0f}, kStickPointer);
}

bool AutoplayBot::PressPanelButton(Engine::RectTransform* panel) {
    if (!panel || !panel->GetGameObject().IsActiveInHierarchy()) return false;
    const std::int64_t frame = Engine::Time::GetFrameCount();
    if (panelSeen < 0) panelSeen = frame;
    // Wait for the panel to slide in, as a person waits to read it.
    if (frame - panelSeen < kPanelSettleFrames) return false;
    std::vector<Engine::Button*> buttons;
    panel->GetGameObject().GetComponentsInChildren(buttons);
    for (Engine::Button* button : buttons) {
        if (TapWhenReachable(*button)) {
            panelSeen = -1;
            return true;
        }
    }
    return false;
}
