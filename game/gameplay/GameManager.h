#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace Engine

class EnemyAI;

/// Runs one level scene as a whole: knows the living enemies, counts coins, opens the exit door
/// once the last enemy is gone, raises the completion and game-over panels, books score and
/// level progress into the stored preferences and sends the player back to the main menu.
class GameManager final : public Engine::Component {
    ENGINE_OBJECT(GameManager, Engine::Component)

public:
    /// The current world's level manager, or null outside a level (set when the component is
    /// created).
    [[nodiscard]] static GameManager* instance() { return Current().Get(); }

    /// Adds `value` to the total coins, shows the total as "+<total>" and stores it.
    void SetMony(int value);
    /// Drops `enemyAI` from the living enemies (when listed) and tests the door in every case.
    void RemoveEnemy(EnemyAI* enemyAI);
    /// Opens the door when no listed enemy is still alive.
    void ChackEnemys();
    /// Shows the completion panel; the first completion of a run through the level books the
    /// score (and a level-up when the threshold is reached).
    void GameComplate();
    /// Slides the game-over panel in; weapons stop firing.
    void GameOver();
    /// The game-over panel's revive button: hides the panel and restores the character's health.
    void RestartUi();
    /// The completion panel's button: records the next level scene and loads the main menu.
    void ClimpButton();
    /// The stored integer under `key`, or `def` when the preferences do not hold it.
    template <class T>
    [[nodiscard]] T ChackPlayerPrafs(std::string_view key, T def) const;

    /// Whether the exit door has opened in this run of the level.
    [[nodiscard]] bool IsDoorOpen() const { return doorOpened; }

    void VisitFields(Engine::FieldVisitor& visit) override;

    int All_Mony = 0;
    /// True while an end panel is up; weapons do not fire while it is set.
    bool is_GameOver = false;
    /// Coins picked up in this level.
    int MonyGame = 0;
    /// The level's enemies still alive.
    std::vector<Engine::Handle<EnemyAI>> All_Enemys;

    Engine::Handle<Engine::Animator> Door;
    Engine::Handle<Engine::Text> MonyText;
    Engine::Handle<Engine::Transform> _EndGameObj;
    Engine::Handle<Engine::RectTransform> _GameComplateObj;
    Engine::Handle<Engine::Text> Scoretext;
    Engine::Handle<Engine::Text> MonyPlustext;
    Engine::Handle<Engine::Slider> LevelUPSlider;
    Engine::Handle<Engine::Text> levelFrom;
    Engine::Handle<Engine::Text> LevelTo;
    Engine::Handle<Engine::RectTransform> GameOverObj;
    /// Parent of the playable characters, one child per character-store entry, in store order.
    Engine::Handle<Engine::Transform> Charactets;
    /// The score a completion books is a random whole number in [scoreMin, scoreMax): set per
    /// level, so later levels can be worth more.
    int scoreMin = 30;
    int scoreMax = 50;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The current world's manager (a game's one reference, not the process's).
    [[nodiscard]] static Engine::Handle<GameManager>& Current();
    bool doorOpened = false;  // run-time: the door's opening has been heard
};

extern template int GameManager::ChackPlayerPrafs<int>(std::string_view, int) const;
