// One level frame of the game with many enemies, headless: the frame's time (median and 95th
// percentile), its allocations, and its split by subsystem.
//
//   build/release/bench/level_frame_bench      (from the project root; `make bench` runs it there)
//
// Environment: LEVEL_FRAME_ENEMIES (the enemy counts to run, "0,25,50,100"; the split is printed
// for the last) and LEVEL_FRAME_NO_SPLIT=1 (skip the profiled frames, for an outside profiler).
//
// The level is the game's fifth level, read from assets/Scenes/Level5.scene.json: its walls,
// crates, door, baked navigation mesh, level manager, interface and the selectable heroes. Its
// twelve enemies are replaced by N enemies of the game's three kinds (the real templates: tree,
// sight, navigation agent, health, gun), in the fifth level's mix of kinds, each standing on a free
// floor cell of assets/Levels/Level5.level.txt with 3 to 5 patrol points of its own nearby, all
// drawn from a fixed seed. The hero (the Scout, with its sensor, aiming and pistol) walks a fixed
// loop through the level with the keyboard keys a person would hold. It is given a million health
// points so that the level stays in play: a fallen hero would end the level and with it every
// enemy's fire. Its own shots still kill enemies, who then drop coins and pickups as in the game.
//
// For each N of 0, 25, 50 and 100: load the level, let 300 frames pass (the patrols spread out and
// meet the hero), then time 1800 frames (30 s of play at 60 frames per second; the fixed step is
// the project's 0.02 s, so five frames in six run one physics step) with the frame profile off,
// and 1800 more with it on. N = 0 is the baseline: the level's fixed cost (hero, interface,
// physics of the walls) measured in the same run; the rise from 25 to 100 is the per-enemy cost.
// Each run prints what the enemies did over its timed frames (metres walked, patrol legs begun,
// sightings of the hero, bursts fired, projectiles that hit a character, kills), and the program
// fails when enemies were present but one of these stayed at zero, so the time cannot come from
// idle enemies.
//
// The split comes from the engine's frame profile (engine/core/FrameProfile.h): every system's
// call in each system phase is charged to that system, every component call in the component
// phases to the component's type, and a few entry points charge themselves to their own type
// inside whatever phase calls them: a weapon's accepted trigger pull (the burst and the projectiles
// it creates), a navigation agent's new destination, a character controller's move, and the
// trigger reports a physics step delivers (a hit's damage, floating number and drops are the
// health component's, not the physics step's). Time is exclusive, so the groups add up to the
// frame. The groups: trees are the runners' ticks (with the tasks and observer aborts they run,
// less the shots and destinations above); sight is the perception components' fixed steps (their
// casts and the blackboard writes of a sighting); navigation is the crowd's update and the agents'
// destinations; weapons and projectiles are the weapons, the projectiles' flight and contacts and
// the health components' hit handling; physics is the physics step and the character controller;
// game is the enemy controllers, the hero's scripts and the level manager; engine is the rest
// (animators, tweens, audio, interface, the loop itself, destroys). The profiled frames are timed
// too, so the profile's own cost shows as the difference between the two runs' means.
//
// Allocations are counted by replacing the global operator new (bench/CountingAllocator.h); the
// profile reads the same count at each of its scope boundaries, so each group has its own.
//
// The studio's live view (studio/LiveView.h) then costs the largest N its share, in runs that
// alternate three ways, three times over, so that the machine's drift touches each alike: the game as
// it runs without the studio; with the live view steering the frames but no page watching; and
// with a page following one enemy, the server's side taking the records on its thread and
// building a page's messages from them on another, as a browser's stream would. The frames are
// not paced (speed 0). Beside the frame's median it prints the gate's own calls per frame (before
// and after each frame: commands, the record, the hand-over), the steadier figure of the two.
// LEVEL_FRAME_NO_LIVE=1 skips this part.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "bench/CountingAllocator.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/ProjectSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIInput.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/PlayerMove.h"
#include "game/gameplay/weapon.h"
#include "studio/LiveChannel.h"
#include "studio/LiveHub.h"
#include "studio/LiveView.h"

namespace {

namespace fs = std::filesystem;
using Engine::Vector3;
using Clock = std::chrono::steady_clock;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmFrames = 300;
constexpr int kFrames = 1800;
constexpr std::uint32_t kSeed = 17;
constexpr int kDefaultEnemyCounts[] = {0, 25, 50, 100};
constexpr float kHeroHealth = 1e6f;
// The fifth level's mix: four Grunts, five Gunners, three Heavies in twelve.
constexpr const char* kKindCycle[] = {"Grunt", "Gunner", "Heavy",  "Gunner", "Grunt", "Gunner",
                                      "Heavy", "Grunt",  "Gunner", "Grunt",  "Heavy", "Gunner"};
// Enemies start at least this far from the hero (cells), as a level's enemies do.
constexpr int kStartClearance = 8;
constexpr int kPatrolReach = 8;  // patrol points lie within this many cells of their enemy
constexpr int kFirstPatrolId = 100000;
// Runs of each way the live view takes part, alternating, so that the machine's drift is shared.
constexpr int kLiveRounds = 3;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "level_frame_bench: %s\n", why.c_str());
    std::exit(1);
}

std::string ReadOrFail(const fs::path& file) {
    std::string text;
    if (!Engine::AssetDatabase::ReadText(file, text)) Fail(file.string() + ": cannot be read");
    return text;
}

// ---- the level ---------------------------------------------------------------------------------

/// The map of a level layout (docs/levels.md): which cells are open floor, and where they are in
/// the world, as the level tool places them.
struct Layout {
    std::vector<std::string> rows;
    int startCol = 0, startRow = 0;

    [[nodiscard]] int Width() const { return static_cast<int>(rows.front().size()); }
    [[nodiscard]] int Height() const { return static_cast<int>(rows.size()); }
    [[nodiscard]] bool Free(int col, int row) const {
        if (col < 0 || row < 0 || col >= Width() || row >= Height()) return false;
        const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        return c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    /// World x and z of a cell's centre; row 0 is the far (+z) end.
    [[nodiscard]] Vector3 At(int col, int row) const {
        return {static_cast<float>(col) + 0.5f - static_cast<float>(Width()) / 2.0f, 0.0f,
                static_cast<float>(Height()) / 2.0f - static_cast<float>(row) - 0.5f};
    }
};

Layout ReadLayout(const fs::path& file) {
    Layout layout;
    bool inMap = false;
    const std::string text = ReadOrFail(file);
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!inMap) {
            inMap = line == "map:";
            continue;
        }
        if (line.empty()) continue;
        const std::size_t at = line.find('@');
        if (at != std::string::npos) {
            layout.startCol = static_cast<int>(at);
            layout.startRow = static_cast<int>(layout.rows.size());
        }
        layout.rows.push_back(line);
    }
    if (layout.rows.empty()) Fail(file.string() + ": no map");
    return layout;
}

nlohmann::json Position(const Vector3& at) {
    return nlohmann::json::array({at.x, at.y, at.z});
}

/// The fifth level with its enemies replaced by `enemies` seeded ones, and the hero made hard to
/// kill, as scene JSON.
std::string BenchLevel(const nlohmann::json& level, const Layout& layout, int enemies) {
    nlohmann::json scene = level;
    std::mt19937 random(kSeed + static_cast<std::uint32_t>(enemies));
    const auto pick = [&](int lo, int hi) {  // inclusive
        return lo + static_cast<int>(random() % static_cast<std::uint32_t>(hi - lo + 1));
    };
    std::vector<std::vector<bool>> taken(static_cast<std::size_t>(layout.Height()),
                                         std::vector<bool>(static_cast<std::size_t>(layout.Width()), false));
    nlohmann::json points = nlohmann::json::array();
    nlohmann::json bodies = nlohmann::json::array();
    int nextId = kFirstPatrolId;
    for (int i = 0; i < enemies; ++i) {
        int col = 0, row = 0;
        for (int attempt = 0;; ++attempt) {
            if (attempt > 100000) Fail("no free cell left for enemy " + std::to_string(i));
            col = pick(0, layout.Width() - 1);
            row = pick(0, layout.Height() - 1);
            const bool clear =
                std::abs(col - layout.startCol) + std::abs(row - layout.startRow) >= kStartClearance;
            if (layout.Free(col, row) && clear &&
                !taken[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
                break;
        }
        taken[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = true;
        nlohmann::json route = nlohmann::json::array();
        const int stops = pick(3, 5);
        while (static_cast<int>(route.size()) < stops) {
            const int pc = col + pick(-kPatrolReach, kPatrolReach);
            const int pr = row + pick(-kPatrolReach, kPatrolReach);
            if (!layout.Free(pc, pr)) continue;
            points.push_back({{"id", nextId},
                              {"name", fmt::format("P{}.{}", i, route.size())},
                              {"transform", {{"position", Position(layout.At(pc, pr))}}}});
            route.push_back({{"ref", nextId++}});
        }
        const std::string kind = kKindCycle[static_cast<std::size_t>(i) % std::size(kKindCycle)];
        bodies.push_back(
            {{"name", fmt::format("{} {}", kind, i)},
             {"template", "Templates/" + kind + ".template.json"},
             {"transform",
              {{"position", Position(layout.At(col, row))}, {"rotation", {{"euler", {0, 180, 0}}}}}},
             {"components", nlohmann::json::array({{{"type", "EnemyAI"}, {"MovePoints", route}}})}});
    }
    for (nlohmann::json& object : scene["objects"]) {
        const std::string name = object.value("name", "");
        if (name == "PatrolPoints") object["children"] = points;
        if (name == "Enemies") object["children"] = bodies;
        if (name == "Characters") {
            for (nlohmann::json& hero : object["children"]) {
                hero["components"] = nlohmann::json::array(
                    {{{"type", "HealthManager"}, {"MaxHealth", kHeroHealth}, {"health", kHeroHealth}},
                     {{"type", "PlayerManager"}, {"PlayerHealth", kHeroHealth}}});
            }
        }
    }
    return scene.dump();
}

// ---- the hero's walk ---------------------------------------------------------------------------

/// A loop up the level and back, swinging left and right: keys held, seconds.
struct Leg {
    Engine::Key key;
    float seconds;
};
constexpr Leg kWalk[] = {{Engine::Key::W, 4.0f}, {Engine::Key::D, 2.0f}, {Engine::Key::W, 3.0f},
                         {Engine::Key::A, 4.0f}, {Engine::Key::S, 3.0f}, {Engine::Key::D, 2.0f},
                         {Engine::Key::S, 4.0f}};

class Walker {
public:
    void Step(float now) {
        float cycle = 0.0f;
        for (const Leg& leg : kWalk) cycle += leg.seconds;
        float t = std::fmod(now, cycle);
        Engine::Key want = kWalk[0].key;
        for (const Leg& leg : kWalk) {
            if (t < leg.seconds) {
                want = leg.key;
                break;
            }
            t -= leg.seconds;
        }
        if (held && *held == want) return;
        if (held) Engine::UIInput::KeyUp(*held);
        Engine::UIInput::KeyDown(want);
        held = want;
    }
    void Release() {
        if (held) Engine::UIInput::KeyUp(*held);
        held.reset();
    }

private:
    std::optional<Engine::Key> held;
};

// ---- what the enemies did ----------------------------------------------------------------------

struct Activity {
    double metres = 0.0;
    long legs = 0, sightings = 0, bursts = 0, heroHits = 0, enemyHits = 0, kills = 0, heroBursts = 0;
    int aliveAtEnd = 0;
};

/// Watches the enemies and the hero between frames (outside the timed calls).
class Watcher {
public:
    void Attach(Engine::Scene& scene) {
        std::vector<EnemyAI*> found;
        scene.FindObjectsOfType(found);
        for (EnemyAI* enemy : found) {
            Enemy e;
            e.ai = Engine::Handle<EnemyAI>(*enemy);
            const auto& board = enemy->GetBlackboard();
            if (!board || !board->TryGetKey("PlayerPos", e.player) ||
                !board->TryGetKey("MovePointsRandome", e.point) || !board->TryGetKey("Is_Death", e.dead))
                Fail("an enemy's blackboard lacks the keys of the enemy tree");
            e.health = enemy->GetComponent<HealthManager>();
            std::vector<weapon*> guns;
            enemy->GetGameObject().GetComponentsInChildren(guns);
            for (weapon* gun : guns) e.guns.emplace_back(gun, gun->FireRateTime);
            enemies.push_back(std::move(e));
        }
        std::vector<PlayerMove*> heroes;
        scene.FindObjectsOfType(heroes);
        if (heroes.size() != 1) Fail("expected one active hero, found " + std::to_string(heroes.size()));
        hero = heroes.front();
        heroHealth = hero->GetComponent<HealthManager>();
        std::vector<weapon*> guns;
        hero->GetGameObject().GetComponentsInChildren(guns);
        for (weapon* gun : guns) heroGuns.emplace_back(gun, gun->FireRateTime);
        Snapshot();
    }

    /// Takes the state the next `Count` compares with.
    void Snapshot() {
        for (Enemy& e : enemies) {
            e.position = e.ai->GetTransform().GetPosition();
            e.lastPoint = e.point->GetValue();
            e.sawPlayer = static_cast<bool>(e.player->GetValue());
            e.lastHealth = e.health ? e.health->GetHealth() : 0.0f;
            e.wasDead = e.dead->GetValue();
        }
        lastHeroHealth = heroHealth ? heroHealth->GetHealth() : 0.0f;
    }

    void Count(Activity& a) {
        for (Enemy& e : enemies) {
            const Vector3 now = e.ai->GetTransform().GetPosition();
            a.metres += (now - e.position).Magnitude();
            e.position = now;
            const auto point = e.point->GetValue();
            if (point && point != e.lastPoint) ++a.legs;
            e.lastPoint = point;
            const bool sees = static_cast<bool>(e.player->GetValue());
            if (sees && !e.sawPlayer) ++a.sightings;
            e.sawPlayer = sees;
            for (auto& [gun, last] : e.guns) {
                if (gun->FireRateTime != last) ++a.bursts;
                last = gun->FireRateTime;
            }
            const float health = e.health ? e.health->GetHealth() : 0.0f;
            if (health < e.lastHealth) ++a.enemyHits;
            e.lastHealth = health;
            const bool dead = e.dead->GetValue();
            if (dead && !e.wasDead) ++a.kills;
            e.wasDead = dead;
        }
        for (auto& [gun, last] : heroGuns) {
            if (gun->FireRateTime != last) ++a.heroBursts;
            last = gun->FireRateTime;
        }
        const float health = heroHealth ? heroHealth->GetHealth() : 0.0f;
        // One frame can bring several hits; the damage per enemy shot is 5 to 8, never more.
        if (health < lastHeroHealth)
            a.heroHits += std::max(1L, std::lround((lastHeroHealth - health) / 8.0f));
        lastHeroHealth = health;
        a.aliveAtEnd = 0;
        for (const Enemy& e : enemies) a.aliveAtEnd += e.dead->GetValue() ? 0 : 1;
    }

private:
    struct Enemy {
        Engine::Handle<EnemyAI> ai;
        std::shared_ptr<Valmora::Ostrel::TransformKey> player, point;
        std::shared_ptr<Valmora::Ostrel::BoolKey> dead;
        HealthManager* health = nullptr;
        std::vector<std::pair<weapon*, float>> guns;
        Vector3 position;
        Engine::Handle<Engine::Transform> lastPoint;
        bool sawPlayer = false, wasDead = false;
        float lastHealth = 0.0f;
    };
    std::vector<Enemy> enemies;
    PlayerMove* hero = nullptr;
    HealthManager* heroHealth = nullptr;
    std::vector<std::pair<weapon*, float>> heroGuns;
    float lastHeroHealth = 0.0f;
};

// ---- timing ------------------------------------------------------------------------------------

struct Timing {
    std::vector<double> ms;  // per frame
    double gateMs = 0.0;     // of all frames: the frame gate's own calls before and after them
    std::size_t allocations = 0;
    std::size_t bytes = 0;

    [[nodiscard]] double Quantile(double q) const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto index = static_cast<std::size_t>(std::lround(q * static_cast<double>(sorted.size() - 1)));
        return sorted[index];
    }
    [[nodiscard]] double Mean() const {
        double sum = 0.0;
        for (double v : ms) sum += v;
        return sum / static_cast<double>(ms.size());
    }
};

Timing TimeFrames(int frames, Walker& walker, Watcher& watcher, Activity& activity,
                  Engine::FrameGate* gate = nullptr) {
    Timing timing;
    timing.ms.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        walker.Step(Engine::Time::GetTime());
        const std::size_t allocations = gAllocations.load();
        const std::size_t bytes = gAllocatedBytes.load();
        const auto start = Clock::now();
        // As the frame loop steers a frame: the gate before and after it (an unpaced gate lets
        // every frame run).
        if (gate) (void)gate->BeforeFrame(kFrameTime);
        const auto gateDone = Clock::now();
        Engine::Application::RunFrame(kFrameTime);
        const auto frameDone = Clock::now();
        if (gate) gate->AfterFrame();
        const auto end = Clock::now();
        if (gate) {
            timing.gateMs += std::chrono::duration<double, std::milli>(gateDone - start).count() +
                             std::chrono::duration<double, std::milli>(end - frameDone).count();
        }
        timing.allocations += gAllocations.load() - allocations;
        timing.bytes += gAllocatedBytes.load() - bytes;
        timing.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        watcher.Count(activity);
    }
    return timing;
}

// ---- the split -------------------------------------------------------------------------------

const char* GroupOf(std::string_view name) {
    static const std::map<std::string_view, const char*> groups = {
        {"BehaviourRunner", "trees"},
        {"AIPerceptionBlackboard", "sight"},
        {"AIPerception", "sight"},
        {"AIPerceptionSource", "sight"},
        {"navigation", "navigation"},
        {"NavMeshAgent", "navigation"},
        {"weapon", "weapons and projectiles"},
        {"Projectile", "weapons and projectiles"},
        {"DamageWeapon", "weapons and projectiles"},
        {"HealthManager", "weapons and projectiles"},
        {"physics", "physics"},
        {"CharacterController", "physics"},
        {"Rigidbody", "physics"},
        {"EnemyAI", "game"},
        {"PlayerMove", "game"},
        {"PlayerSansoer", "game"},
        {"PlayerManager", "game"},
        {"GameManager", "game"},
        {"weaponSwap", "game"},
    };
    const auto found = groups.find(name);
    return found == groups.end() ? "engine" : found->second;
}

struct Share {
    std::int64_t nanoseconds = 0;
    std::int64_t allocations = 0;
};

void PrintSplit(double measuredMeanMs) {
    const auto frames = static_cast<double>(Engine::FrameProfile::GetFrames());
    const double profiledMs = static_cast<double>(Engine::FrameProfile::GetFrameNanoseconds()) / 1e6 / frames;
    constexpr const char* kOrder[] = {"trees",   "sight", "navigation", "weapons and projectiles",
                                      "physics", "game",  "engine"};
    std::map<std::string, Share> groups;
    std::map<std::string, Share> owners;
    for (const char* g : kOrder) groups[g];
    Engine::FrameProfile::ForEachEntry([&](const Engine::FrameProfile::Entry& entry) {
        Share& group = groups[GroupOf(entry.name)];
        group.nanoseconds += entry.nanoseconds;
        group.allocations += entry.allocations;
        Share& owner =
            owners[std::string(entry.name) + " (" + Engine::FrameProfile::PhaseName(entry.phase) + ")"];
        owner.nanoseconds += entry.nanoseconds;
        owner.allocations += entry.allocations;
    });
    std::printf(
        "  split by subsystem, mean per frame over %.0f profiled frames (%.3f ms/frame with the\n"
        "  profile on, %.3f ms off):\n",
        frames, profiledMs, measuredMeanMs);
    std::printf("    %-26s %9s %7s %13s\n", "subsystem", "ms/frame", "share", "allocs/frame");
    std::int64_t total = 0;
    for (const auto& [name, share] : groups) total += share.nanoseconds;
    for (const char* g : kOrder) {
        const Share& share = groups[g];
        std::printf("    %-26s %9.4f %6.1f%% %13.2f\n", g,
                    static_cast<double>(share.nanoseconds) / 1e6 / frames,
                    100.0 * static_cast<double>(share.nanoseconds) /
                        static_cast<double>(std::max<std::int64_t>(total, 1)),
                    static_cast<double>(share.allocations) / frames);
    }
    std::vector<std::pair<std::string, Share>> sorted(owners.begin(), owners.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second.nanoseconds > b.second.nanoseconds; });
    std::printf("    largest owners (phase):\n");
    for (std::size_t i = 0; i < sorted.size() && i < 14; ++i) {
        std::printf("      %-40s %9.4f ms %9.2f allocs\n", sorted[i].first.c_str(),
                    static_cast<double>(sorted[i].second.nanoseconds) / 1e6 / frames,
                    static_cast<double>(sorted[i].second.allocations) / frames);
    }
}

// ---- one run -------------------------------------------------------------------------------------

struct RunResult {
    Timing timing;
    Activity activity;
};

/// Every measured run starts from the same world: no scene, tween, input or preference left by
/// the one before, the clock at zero and the seeded random stream.
void BeginRun() {
    Engine::SceneManager::Shutdown();
    Engine::Tween::KillAll();
    Engine::UIInput::Reset();
    Engine::PlayerPrefs::DeleteAll();
    Engine::Time::Driver::Reset();
    Engine::Random::InitState(kSeed);
    Engine::Application::BeginPlay();
}

/// How the studio's live view takes part in a run.
enum class Live { Off, NoPage, Following };

const char* LiveName(Live live) {
    return live == Live::Off      ? "without the studio"
           : live == Live::NoPage ? "live view, no page"
                                  : "page following one enemy";
}

/// The studio's side of a run: the live view steering the frames and, when a page follows an
/// enemy, the server's side on a thread of its own, taking the records and making a page's stream
/// messages from them. That thread's allocations are not the game's and are not counted.
class LiveRun {
public:
    LiveRun(Live mode, Engine::Scene& scene) : hub(channel) {
        Valmora::Ostrel::Studio::LiveViewOptions options;
        options.pace = 0.0f;
        view = std::make_unique<Valmora::Ostrel::Studio::LiveView>(channel, std::move(options));
        if (mode != Live::Following) return;
        channel.AddWatcher();
        for (const auto& object : scene.GetAllObjects()) {
            if (object->GetComponent<EnemyAI>()) {
                view->Follow(object.get());
                break;
            }
        }
        page = std::thread([this] {
            gUncountedThread = true;
            Valmora::Ostrel::Studio::LiveHub::Cursor cursor;
            while (!stop) {
                hub.TakeRecords();
                const std::string message = hub.NextMessage(cursor, std::chrono::milliseconds(0));
                bytes += message.size();
                ++messages;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~LiveRun() {
        stop = true;
        if (page.joinable()) page.join();
        channel.Close();
    }
    Engine::FrameGate* Gate() { return view.get(); }

    std::atomic<bool> stop{false};
    std::size_t bytes = 0;
    std::size_t messages = 0;

private:
    Valmora::Ostrel::Studio::LiveChannel channel;
    Valmora::Ostrel::Studio::LiveHub hub;
    std::unique_ptr<Valmora::Ostrel::Studio::LiveView> view;
    std::thread page;
};

RunResult RunLevel(const nlohmann::json& level, const Layout& layout, int enemies, bool profile,
                   Live live = Live::Off) {
    BeginRun();

    const std::string text = BenchLevel(level, layout, enemies);
    Engine::Scene& scene =
        Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("LevelFrameBench", 5));
    try {
        Engine::SceneLoader::LoadTextInto(scene, text, "Level5 with " + std::to_string(enemies) + " enemies");
    } catch (const Engine::AssetError& failure) {
        Fail(failure.what());
    }
    if (!Engine::NavMesh::Bake(scene)) Fail("the navigation mesh did not bake");

    Walker walker;
    Watcher watcher;
    Activity warm;
    Engine::Application::RunFrame(kFrameTime);  // the starts: the level manager picks the hero
    watcher.Attach(scene);
    std::unique_ptr<LiveRun> studio;
    if (live != Live::Off) studio = std::make_unique<LiveRun>(live, scene);
    Engine::FrameGate* gate = studio ? studio->Gate() : nullptr;
    (void)TimeFrames(kWarmFrames, walker, watcher, warm, gate);

    RunResult result;
    watcher.Snapshot();
    result.timing = TimeFrames(kFrames, walker, watcher, result.activity, gate);
    if (studio && live == Live::Following && studio->messages == 0)
        Fail("the page following an enemy got no message");
    studio.reset();
    if (GameManager::instance() && GameManager::instance()->is_GameOver)
        Fail("the level ended while measured");

    if (profile) {
        // Kept until the next `Reset`, so the split can be printed after the table.
        Activity profiled;
        Engine::FrameProfile::SetEnabled(true);
        Engine::FrameProfile::Reset();
        (void)TimeFrames(kFrames, walker, watcher, profiled);
        Engine::FrameProfile::SetEnabled(false);
    }
    walker.Release();
    Engine::Application::EndPlay();
    return result;
}

// ---- a shot's life -------------------------------------------------------------------------------

/// What one enemy shot costs the frame that fires it and the frame that removes it: most of a
/// crowded frame's allocations are shots coming and going.
struct ShotLife {
    double instantiateAllocs = 0.0;
    double destroyAllocs = 0.0;  // the destroy call and the frame that takes the shot out
    double instantiateMicros = 0.0;
};

ShotLife MeasureShotLife() {
    BeginRun();
    (void)Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("ShotLife", 0));
    std::string error;
    const auto shot =
        Engine::AssetDatabase::Load<Engine::Template>("Templates/EnemyShot.template.json", &error);
    if (!shot) Fail(error);

    constexpr int kRounds = 40;
    constexpr int kShots = 32;
    std::vector<Engine::GameObject*> shots;
    shots.reserve(kShots);
    Engine::Application::RunFrame(kFrameTime);
    std::size_t emptyFrame = gAllocations.load();
    Engine::Application::RunFrame(kFrameTime);
    emptyFrame = gAllocations.load() - emptyFrame;

    std::size_t made = 0;
    std::size_t removed = 0;
    double micros = 0.0;
    for (int round = 0; round < kRounds; ++round) {
        const std::size_t before = gAllocations.load();
        const auto start = Clock::now();
        for (int i = 0; i < kShots; ++i) {
            const int column = i % 8;
            const int row = i / 8;  // a grid of eight across, two units apart
            const Vector3 at{static_cast<float>(column) * 2.0f, 0.5f, static_cast<float>(row) * 2.0f};
            shots.push_back(&shot->Instantiate(at, Engine::Quaternion::Identity()));
        }
        micros += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        made += gAllocations.load() - before;
        Engine::Application::RunFrame(kFrameTime);  // the shots' first frame: starts, physics

        const std::size_t beforeRemoval = gAllocations.load();
        for (Engine::GameObject* one : shots) Engine::Destroy(one);
        shots.clear();
        Engine::Application::RunFrame(kFrameTime);
        const std::size_t spent = gAllocations.load() - beforeRemoval;
        removed += spent > emptyFrame ? spent - emptyFrame : 0;
    }
    Engine::Application::EndPlay();
    const double count = kRounds * kShots;
    return {static_cast<double>(made) / count, static_cast<double>(removed) / count, micros / count};
}

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::string_view(value) != "0";
}

/// The enemy counts to run, from LEVEL_FRAME_ENEMIES ("0,100") or the default; the split is
/// printed for the last.
std::vector<int> EnemyCounts() {
    std::vector<int> counts;
    if (const char* list = std::getenv("LEVEL_FRAME_ENEMIES")) {
        const std::string text = list;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find(',', at);
            if (end == std::string::npos) end = text.size();
            try {
                counts.push_back(std::stoi(text.substr(at, end - at)));
            } catch (const std::exception&) {
                Fail("LEVEL_FRAME_ENEMIES: expected numbers separated by commas, found \"" + text + "\"");
            }
            if (counts.back() < 0 || counts.back() > 200)
                Fail("LEVEL_FRAME_ENEMIES: counts run from 0 to 200");
            at = end + 1;
        }
    }
    if (counts.empty()) counts.assign(std::begin(kDefaultEnemyCounts), std::end(kDefaultEnemyCounts));
    return counts;
}

/// The game's information lines (one per kill) would bury the table; warnings and errors still
/// show, and are counted so that a run that logged one is not taken as sound.
class ProblemLog final : public Engine::LogSink {
public:
    void Write(const Engine::LogEntry& entry) override {
        if (entry.level == Engine::LogLevel::Info) return;
        ++problems;
        std::fprintf(stderr, "%s\n", entry.message.c_str());
    }
    int problems = 0;
};

std::size_t AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace

int main() {
    // Everything the benchmark runs belongs to this world, current on the main thread.
    Engine::World world;
    Engine::WorldScope scope(world);
    if (Engine::AssetDatabase::GetRoot().empty()) Fail(Engine::AssetDatabase::GetRootProblem());
    const fs::path data = fs::temp_directory_path() / ("level-frame-bench-" + std::to_string(::getpid()));
    fs::create_directories(data);
    Engine::PersistentData::SetPersistentDataPath(data);
    Engine::PlayerPrefs::Reload();
    Engine::ApplicationOptions options;
    options.headless = true;
    options.seed = kSeed;
    Engine::Application::Configure(options);
    Engine::RegisterEngineTypes();
    (void)Engine::ProjectSettings::Load();
    Valmora::Ostrel::RegisterFrameworkTypes();
    RegisterGameTypes();
    Engine::AudioSystem::UseSilentBackend();
    Engine::Screen::Reset();
    Engine::FrameProfile::SetAllocationCounter(&AllocationCount);
    ProblemLog log;
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Debug::AddSink(&log);

    const fs::path root = Engine::AssetDatabase::GetRoot();
    nlohmann::json level;
    try {
        level = nlohmann::json::parse(ReadOrFail(root / "Scenes" / "Level5.scene.json"));
    } catch (const nlohmann::json::exception& failure) {
        Fail(std::string("Scenes/Level5.scene.json: ") + failure.what());
    }
    const Layout layout = ReadLayout(root / "Levels" / "Level5.level.txt");

    std::printf(
        "level_frame_bench: the fifth level (%d x %d cells) with N enemies, %d frames timed per run\n"
        "after %d warm-up frames, %.4f s frames, fixed step %.3f s, seed %u\n\n",
        layout.Width(), layout.Height(), kFrames, kWarmFrames, kFrameTime, Engine::Time::GetFixedDeltaTime(),
        kSeed);
    std::printf("%8s %9s %8s %8s %13s %12s | %6s %8s %6s %9s %7s %9s %9s %6s\n", "enemies", "median ms",
                "p95 ms", "mean ms", "allocs/frame", "bytes/frame", "alive", "walked m", "legs", "sightings",
                "bursts", "hero hit", "enemy hit", "kills");
    bool idle = false;
    std::vector<std::pair<int, RunResult>> results;
    const std::vector<int> counts = EnemyCounts();
    const bool split = !EnvSet("LEVEL_FRAME_NO_SPLIT");
    for (int enemies : counts) {
        RunResult r = RunLevel(level, layout, enemies, split && enemies == counts.back());
        const Timing& t = r.timing;
        const Activity& a = r.activity;
        std::printf("%8d %9.3f %8.3f %8.3f %13.2f %12.0f | %6d %8.0f %6ld %9ld %7ld %9ld %9ld %6ld\n",
                    enemies, t.Quantile(0.5), t.Quantile(0.95), t.Mean(),
                    static_cast<double>(t.allocations) / kFrames, static_cast<double>(t.bytes) / kFrames,
                    a.aliveAtEnd, a.metres, a.legs, a.sightings, a.bursts, a.heroHits, a.enemyHits, a.kills);
        if (enemies > 0 &&
            (a.metres <= 0.0 || a.legs == 0 || a.sightings == 0 || a.bursts == 0 || a.heroHits == 0))
            idle = true;
        results.emplace_back(enemies, std::move(r));
    }
    if (split) {
        std::printf("\n%d enemies:\n", results.back().first);
        PrintSplit(results.back().second.timing.Mean());
    }
    if (!EnvSet("LEVEL_FRAME_NO_LIVE")) {
        const int enemies = counts.back();
        std::map<Live, std::vector<Timing>> timings;
        for (int round = 0; round < kLiveRounds; ++round) {
            for (const Live live : {Live::Off, Live::NoPage, Live::Following})
                timings[live].push_back(RunLevel(level, layout, enemies, false, live).timing);
        }
        const auto median = [](const std::vector<Timing>& runs) {
            std::vector<double> all;
            for (const Timing& run : runs) all.insert(all.end(), run.ms.begin(), run.ms.end());
            std::sort(all.begin(), all.end());
            return all[all.size() / 2];
        };
        const auto allocations = [](const std::vector<Timing>& runs) {
            double sum = 0.0;
            for (const Timing& run : runs) sum += static_cast<double>(run.allocations) / kFrames;
            return sum / static_cast<double>(runs.size());
        };
        const auto gate = [](const std::vector<Timing>& runs) {
            double sum = 0.0;
            for (const Timing& run : runs) sum += run.gateMs;
            return 1000.0 * sum / static_cast<double>(runs.size() * kFrames);
        };
        const double baseline = median(timings[Live::Off]);
        std::printf(
            "\nthe studio's live view, %d enemies, %d runs of each alternating (%d timed frames each):\n",
            enemies, kLiveRounds, kFrames);
        std::printf("    %-28s %10s %9s %13s %15s\n", "", "median ms", "vs off", "allocs/frame",
                    "gate us/frame");
        for (const Live live : {Live::Off, Live::NoPage, Live::Following}) {
            const double ms = median(timings[live]);
            std::printf("    %-28s %10.3f %+8.1f%% %13.2f %15.2f\n", LiveName(live), ms,
                        100.0 * (ms / baseline - 1.0), allocations(timings[live]), gate(timings[live]));
        }
    }
    const ShotLife life = MeasureShotLife();
    std::printf("\nan enemy shot: %.1f allocations and %.1f us to instantiate, %.1f allocations to remove\n",
                life.instantiateAllocs, life.instantiateMicros, life.destroyAllocs);
    std::fflush(stdout);
    Engine::SceneManager::Shutdown();
    fs::remove_all(data);
    Engine::Debug::RemoveSink(&log);
    if (idle) Fail("enemies were present but did not walk, see the hero, fire and hit in every run");
    if (log.problems > 0) Fail(std::to_string(log.problems) + " warnings or errors were logged");
    return 0;
}
