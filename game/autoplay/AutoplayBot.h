#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {
class GameObject;
class RectTransform;
class Selectable;
}  // namespace Engine

class EnemyAI;
class HealthManager;
class GameManager;

/// What one attempt at a level came to, as `AutoplayBot` measured it from the outside.
struct AutoplayLevelReport {
    int buildIndex = 0;
    /// Game time from the level's first frame to the completion panel (or the give-up).
    float seconds = 0.0f;
    int enemiesKilled = 0;
    /// Coins picked up in the level.
    int coins = 0;
    /// The score the completion booked, as its panel shows it (0 when it booked none).
    int score = 0;
    /// Health the hero lost, summed over hits (revivals do not undo it).
    float damageTaken = 0.0f;
    int deaths = 0;
    int revivals = 0;
    /// "completed", or "timed out" when the level was given up.
    std::string result;

    /// One line: "level 1: 41.25 s, score 38, 3 enemies killed, 14 coins, 20 damage taken, 0 deaths,
    /// 0 revivals, completed" (no score for a level not completed).
    [[nodiscard]] std::string ToLine() const;
};

/// Plays the game through the inputs a person has: taps on the UI and the on-screen joystick,
/// both through `Engine::UIInput`. It reads the scene to decide (where the hero, the enemies,
/// the pickups and the door are, what the stores offer) but never calls a game rule itself, so
/// what it reaches is what a player can reach.
///
/// On the main menu it buys the dearest weapon and character it can afford until none is left,
/// then presses play. In a level it walks along navigation paths to the nearest living enemy (the
/// hero aims and fires by itself), then the coins and health pickups, then the open door; it
/// presses revive on the game-over panel and the completion panel's button at the end.
///
/// Decisions depend only on the scene and the frame count, so a headless run with a fixed seed
/// plays the same game every time.
class AutoplayBot final {
public:
    struct Options {
        /// Stop (`Application::Quit`) after this many completed levels, back on the menu; 0 plays on.
        int levels = 0;
        /// A level not completed within this much game time is given up (reported and quit).
        float levelTimeLimit = 600.0f;
    };

    explicit AutoplayBot(Options options);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Plays at the end of every frame from now on, until destroyed.
    void Install();

    /// Called with each finished level's report as soon as it is known.
    std::function<void(const AutoplayLevelReport&)> onLevelEnded;

    [[nodiscard]] const std::vector<AutoplayLevelReport>& GetReports() const { return reports; }
    [[nodiscard]] int GetCompletedLevels() const { return completed; }
    /// A level was given up for taking longer than `levelTimeLimit`.
    [[nodiscard]] bool HasTimedOut() const { return timedOut; }

    /// One step of play: what `Install` runs each frame.
    void Step();

private:
    void PlayMenu();
    void PlayLevel();
    void BeginLevel(int buildIndex);
    void EndLevel(const char* result);
    /// Taps `name`'s button when it can be reached on screen now; false otherwise.
    bool TapNamed(const char* name);
    bool TapWhenReachable(Engine::Selectable& target);
    /// One purchase in the open store: false when nothing more can be bought.
    bool BuyWeapon();
    bool BuyCharacter();
    /// Where the hero should walk to now, or false to stand.
    bool ChooseGoal(const Engine::Vector3& hero, Engine::Vector3& goal);
    // Tactics against enemies that search, call each other and fire from beyond the hero's reach.
    /// The enemy to go for: the nearest, counting each other living enemy close to it as extra
    /// distance, so a lone one is taken before a group.
    [[nodiscard]] const EnemyAI* PickFight(const Engine::Vector3& hero) const;
    /// A hurt hero that is being hit from beyond its reach walks back along its trail, so the
    /// enemies that come after it arrive one at a time within its range. False when it need not.
    bool BackOff(const Engine::Vector3& hero, const HealthManager& health, Engine::Vector3& goal);
    /// A health pickup within a short detour, taken once the hero has lost a little health.
    [[nodiscard]] Engine::GameObject* HealthOnTheWay(const Engine::Vector3& hero,
                                                     const HealthManager& health);
    /// Keeps where the hero has been over the last seconds, for `BackOff`.
    void RecordTrail(const Engine::Vector3& hero, const HealthManager& health);
    /// The pickup tagged `tag` to go for: the one already walked to while it lasts, else the
    /// nearest not given up; null when there is none.
    Engine::GameObject* PickupToChase(const char* tag, const Engine::Vector3& hero);
    /// Where to walk for `pickup`; gives it up when chased much longer than the walk there takes.
    Engine::Vector3 Chase(Engine::GameObject& pickup, const Engine::Vector3& hero, float speed);
    /// How far the hero walks from `from` to `to`: along the navigation path when there is one.
    float WalkLength(const Engine::Vector3& from, const Engine::Vector3& to);
    /// Watches the level for headway (enemy health lost, pickups taken) and, once there has been
    /// none for a while, logs once what the bot is after and how its walk there stands.
    void WatchProgress(const GameManager& level, const Engine::Vector3& hero, bool walking,
                       const Engine::Vector3& goal);
    void Steer(const Engine::Vector3& hero, const Engine::Vector3& goal);
    void ReleaseStick();
    bool PressPanelButton(Engine::RectTransform* panel);

    Options options;
    Engine::EventToken frameToken = 0;
    Engine::EventToken sceneToken = 0;
    bool sceneChanged = true;  // a scene was loaded since the last step
    bool playPressed = false;  // play was pressed and no level has been seen since
    std::vector<AutoplayLevelReport> reports;
    int completed = 0;
    bool timedOut = false;

    // Menu state.
    bool onMenu = false;
    std::size_t menuStep = 0;  // the step of the menu visit to do next
    std::int64_t stepStarted = 0;
    std::int64_t waitUntilFrame = 0;
    std::vector<int> triedCards;  // cards of the open store already pressed this visit

    // Level state.
    bool inLevel = false;
    bool levelEnded = false;
    AutoplayLevelReport current;
    float levelStart = 0.0f;
    int enemiesAtStart = 0;
    float lastHealth = -1.0f;
    bool wasGameOver = false;
    std::int64_t panelSeen = -1;  // frame an end panel was first seen up, -1 when none is
    bool stickHeld = false;
    // The enemy last stood against, its health then and since when it has not dropped. A handle,
    // not an address: an enemy of the next level can be made where a dead one was and must not
    // inherit its record, or what the bot does depends on where memory happened to land.
    Engine::Handle<const EnemyAI> engagedTarget;
    float engagedHealth = 0.0f;
    float engagedSince = 0.0f;
    Engine::NavMeshPath path;       // the walk being steered along
    Engine::NavMeshPath probePath;  // scratch for measuring walks
    // Where the hero last made headway while walking, and when; the side-step out of a corner.
    Engine::Vector3 progressAt;
    float progressSince = 0.0f;
    float sideStepUntil = 0.0f;
    bool sideStepLeft = false;
    // The pickup walked to, since when and in which frame last, and those given up in this level.
    Engine::Handle<Engine::GameObject> chased;
    float chasedSince = 0.0f;
    float chasePatience = 0.0f;
    std::int64_t chasedFrame = -1;
    std::vector<Engine::Handle<Engine::GameObject>> skippedPickups;
    // The trail: where the hero stood every `kTrailStep` seconds, oldest first once full, and
    // when it was last hit.
    static constexpr std::size_t kTrailLength = 12;
    std::array<Engine::Vector3, kTrailLength> trail{};
    std::size_t trailNext = 0;
    std::size_t trailCount = 0;
    float trailTakenAt = -1.0f;
    float trailHealth = -1.0f;
    float lastHitAt = -1000.0f;
    std::vector<Engine::GameObject*> scratchObjects;
    // What the current goal is, for the report of a bot that makes no headway ("a coin", "Grunt A").
    std::string goalName;
    // Headway: the enemies' health and the pickups left when it was last made, and when.
    float enemyHealthLeft = 0.0f;
    int pickupsLeft = 0;
    float headwaySince = 0.0f;
    bool stuckReported = false;
};
