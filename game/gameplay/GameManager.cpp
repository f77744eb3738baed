/*
 * Carries a level from its start to its end panels, with the stored preferences as the link
 * between levels. Awake publishes the manager for the current world; Start then gathers the
 * enemies and loads the coins, the level progress and the chosen character. Enemy deaths come in
 * through RemoveEnemy, and when none is left the door opens and its collider becomes a trigger.
 * Both end panels share is_GameOver, which also decides whether a completion books any score.
 * ClimpButton stores the next level's index before it loads scene 0.
 */
#include "game/gameplay/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/SoundManager.h"
#include "game/shared/SaveKeys.h"
#include "game/shared/StoredTotals.h"

namespace {

constexpr float kPanelSeconds = 1.0f;
constexpr float kScoreCountDelay = 0.5f;
constexpr int kEventSound = 1;
constexpr std::string_view kDoorSound = "door";
// The part of the score carried over a level-up never shows more than four digits.
constexpr int kMaxCarriedScore = 9999;

// A label the scene leaves unset is skipped, so callers need no check of their own.
void SetLabel(const Engine::Handle<Engine::Text>& label, std::string text) {
    if (Engine::Text* target = label.Get()) target->SetText(std::move(text));
}

void SetActive(Engine::Component* component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

// The handle is empty when the panel is unset or has no CanvasGroup; callers test it and then
// leave out the fade.
Engine::Handle<Engine::CanvasGroup> GroupOf(const Engine::Handle<Engine::RectTransform>& panel) {
    Engine::RectTransform* rect = panel.Get();
    return Engine::Handle<Engine::CanvasGroup>(rect ? rect->GetComponent<Engine::CanvasGroup>() : nullptr);
}

}  // namespace

// The body lives in this source file, so other files can use only the instantiation below; another
// T needs its own line there. Values pass through int both ways.
template <class T>
T GameManager::ChackPlayerPrafs(std::string_view key, T def) const {
    if (!Engine::PlayerPrefs::HasKey(key)) return def;
    return static_cast<T>(Engine::PlayerPrefs::GetInt(key, static_cast<int>(def)));
}

template int GameManager::ChackPlayerPrafs<int>(std::string_view, int) const;

namespace {

// Kept in the World rather than in a static variable, so each world has its own current manager.
struct LevelManager {
    Engine::Handle<GameManager> current;
};

}  // namespace

Engine::Handle<GameManager>& GameManager::Current() {
    return Engine::World::Current().Get<LevelManager>().current;
}

void GameManager::Awake() {
    Current() = Engine::Handle<GameManager>(this);
}

// The slot is cleared only while it still names this object; if another manager's Awake has
// already taken it over, that one stays current.
void GameManager::OnDestroy() {
    if (Current().Get() == this) Current() = nullptr;
}

void GameManager::Start() {
    All_Enemys.clear();
    std::vector<EnemyAI*> enemies;
    GetGameObject().GetScene().FindObjectsOfType(enemies);
    for (EnemyAI* enemy : enemies) All_Enemys.emplace_back(enemy);

    // The stored total must be loaded before SetMony(0), which adds nothing but fills the label
    // and writes the total back. In the other order the store would be overwritten from the
    // initial 0.
    All_Mony = ChackPlayerPrafs(SaveKeys::MonyKey, 0);
    SetMony(0);

    if (Engine::Slider* slider = LevelUPSlider.Get())
        slider->SetMaxValue(static_cast<float>(ChackPlayerPrafs(SaveKeys::MaxScoreKey, 200)));
    const int level = ChackPlayerPrafs(SaveKeys::LevelKey, 1);
    SetLabel(levelFrom, std::to_string(level));
    // Uses the same addition as the level-up in GameComplate, so the label shows the level that
    // would be stored: 3 gives "3" and "4".
    SetLabel(LevelTo, std::to_string(SaveKeys::AddToStoredTotal(level, 1)));

    if (Engine::Transform* characters = Charactets.Get()) {
        const int index = Engine::PlayerPrefs::GetInt(SaveKeys::PlayerIndex, 0);
        if (index >= 0 && static_cast<std::size_t>(index) < characters->GetChildCount()) {
            characters->GetChild(static_cast<std::size_t>(index))->GetGameObject().SetActive(true);
        } else {
            // A selection from a larger character store must not leave the level without a hero
            // silently: say which index had no character.
            Engine::Debug::LogWarning(GetObjectName() + " has no character for the stored index " +
                                      std::to_string(index));
        }
    }

    if (Engine::AudioSource* music = Ob_Lark::SoundManager::instance().GetMusicSource())
        music->SetVolume(0.2f);
}

// Adds to the total rather than replacing it, and stores it on each call. MonyGame, the count for
// this level, is not touched here.
void GameManager::SetMony(int value) {
    All_Mony = SaveKeys::AddToStoredTotal(All_Mony, value);
    SetLabel(MonyText, fmt::format("+{}", All_Mony));
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, All_Mony);
}

void GameManager::RemoveEnemy(EnemyAI* enemyAI) {
    const auto found =
        std::find_if(All_Enemys.begin(), All_Enemys.end(),
                     [enemyAI](const Engine::Handle<EnemyAI>& listed) { return listed.Get() == enemyAI; });
    // The null test matters because a handle whose enemy is gone also yields null: without it, a
    // null argument could erase such an entry.
    if (enemyAI && found != All_Enemys.end()) All_Enemys.erase(found);
    ChackEnemys();
}

// Handles to destroyed enemies count as dead, and an empty list counts as cleared. Without a door
// nothing is marked as opened, so IsDoorOpen stays false.
void GameManager::ChackEnemys() {
    const bool anyAlive =
        std::any_of(All_Enemys.begin(), All_Enemys.end(),
                    [](const Engine::Handle<EnemyAI>& enemy) { return enemy.Get() != nullptr; });
    if (anyAlive) return;
    Engine::Animator* door = Door.Get();
    if (!door) return;
    door->Play("DoorSpaicOpen");
    // A later death (a second death event of an enemy) replays the state but is no new opening.
    if (!doorOpened) Ob_Lark::SoundManager::instance().PlayeWithName(kDoorSound);
    doorOpened = true;
    // The character walks into the open door: its touch is what completes the level.
    if (auto* collider = door->GetComponent<Engine::BoxCollider>()) collider->isTrigger = true;
}

void GameManager::GameComplate() {
    if (Engine::Transform* backdrop = _EndGameObj.Get()) backdrop->GetGameObject().SetActive(true);
    SetActive(_GameComplateObj.Get(), true);
    if (_GameComplateObj) Engine::Tween::AnchorPosY(_GameComplateObj, 0.0f, kPanelSeconds);
    if (auto group = GroupOf(_GameComplateObj)) Engine::Tween::Fade(group, 1.0f, kPanelSeconds);
    SetLabel(MonyPlustext, fmt::format("+{}", MonyGame));

    // The flag is set at the end of this method, so a repeated call shows the panel again but
    // books nothing. A completion after GameOver books nothing either, unless RestartUi has
    // cleared the flag.
    if (!is_GameOver) {
        // A range the editor left empty or upside down still books its lower end.
        const int earned = Engine::Random::Range(scoreMin, std::max(scoreMax, scoreMin + 1));
        SetLabel(Scoretext, std::to_string(earned));
        const int total = SaveKeys::AddToStoredTotal(ChackPlayerPrafs(SaveKeys::ScoreKey, 0), earned);
        Engine::PlayerPrefs::SetInt(SaveKeys::ScoreKey, total);

        // The tween's callback runs later, so it captures a handle by value and looks the slider
        // up on each step instead of keeping a raw pointer.
        Engine::Handle<Engine::Slider> slider = LevelUPSlider;
        Engine::Tween::Int(0, total, kPanelSeconds, [slider](int value) {
            if (Engine::Slider* target = slider.Get()) target->SetValue(static_cast<float>(value));
        }).SetDelay(kScoreCountDelay);

        const int max = ChackPlayerPrafs(SaveKeys::MaxScoreKey, 200);
        if (total >= max) {
            const int newMax = SaveKeys::AddToStoredTotal(max, Engine::Random::Range(40, 79));
            Engine::PlayerPrefs::SetInt(SaveKeys::MaxScoreKey, newMax);
            // Only what exceeds the raised threshold is carried. With max 200, total 260 and a
            // roll of 45, newMax is 245 and 15 remains; with total 230 the difference is negative
            // and becomes 0. This replaces the score stored above.
            const auto carried = std::clamp<std::int64_t>(std::int64_t{total} - newMax, 0, kMaxCarriedScore);
            Engine::PlayerPrefs::SetInt(SaveKeys::ScoreKey, static_cast<int>(carried));
            Engine::PlayerPrefs::SetInt(
                SaveKeys::LevelKey, SaveKeys::AddToStoredTotal(ChackPlayerPrafs(SaveKeys::LevelKey, 1), 1));
        }
    }
    is_GameOver = true;
}

void GameManager::GameOver() {
    is_GameOver = true;
    if (Engine::Transform* backdrop = _EndGameObj.Get()) backdrop->GetGameObject().SetActive(true);
    SetActive(GameOverObj.Get(), true);
    if (GameOverObj) Engine::Tween::AnchorPosY(GameOverObj, 0.0f, kPanelSeconds).SetEase(Engine::Ease::Flash);
    if (auto group = GroupOf(GameOverObj)) Engine::Tween::Fade(group, 1.0f, kPanelSeconds);
}

// Fading the group back to 0 lets a later GameOver fade in again. Clearing is_GameOver also lets a
// later completion book its score.
void GameManager::RestartUi() {
    if (Engine::Transform* backdrop = _EndGameObj.Get()) backdrop->GetGameObject().SetActive(false);
    SetActive(GameOverObj.Get(), false);
    if (auto group = GroupOf(GameOverObj)) Engine::Tween::Fade(group, 0.0f, kPanelSeconds);
    is_GameOver = false;
    std::vector<PlayerManager*> players;
    GetGameObject().GetScene().FindObjectsOfType(players);
    if (!players.empty()) players.front()->RestartPlayer();
}

// Scene 0 is the menu and is included in the count. With 4 scenes, finishing scene 2 stores 3,
// while finishing scene 3 stores 1.
void GameManager::ClimpButton() {
    const int count = Engine::SceneManager::GetSceneCountInBuildSettings();
    const int active = Engine::SceneManager::GetActiveSceneIndex();
    // After the last level the game starts over at the first one.
    Engine::PlayerPrefs::SetInt(SaveKeys::PlayerLevelGet, active + 1 < count ? active + 1 : 1);
    Engine::SceneManager::LoadScene(0);
    Ob_Lark::SoundManager::instance().PlayeWithIndex(kEventSound);
}

// Coin counts, the enemy list and the end flags are left out because they are state of the running
// level.
void GameManager::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("Door", Door);
    visit.Field("MonyText", MonyText);
    visit.Field("_EndGameObj", _EndGameObj);
    visit.Field("_GameComplateObj", _GameComplateObj);
    visit.Field("Scoretext", Scoretext);
    visit.Field("MonyPlustext", MonyPlustext);
    visit.Field("LevelUPSlider", LevelUPSlider);
    visit.Field("levelFrom", levelFrom);
    visit.Field("LevelTo", LevelTo);
    visit.Field("GameOverObj", GameOverObj);
    visit.Field("Charactets", Charactets);
    visit.Field("scoreMin", scoreMin);
    visit.Field("scoreMax", scoreMax);
    Super::VisitFields(visit);
}
