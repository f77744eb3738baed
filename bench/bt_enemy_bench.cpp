// The enemy tree on many agents, with the player seen and lost every 100 frames per agent
// (staggered), so observer aborts happen in the middle of the run; against a hand-written state
// machine of the same behaviour in the same program. The tree is bench/EnemyBench.tree.json: the
// game's enemy tree as it was before its patrol walked with the navigation move task, so that the
// figures stay comparable from one change of the tick to the next and the hand-written agent can
// do exactly what it does (these agents stand on no navigation mesh).
//
//   bt_enemy_bench [--benchmark_filter=...]
//
// Environment: BT_RUNNERS (agents, 1000), BT_FRAMES (measured frames, 10000) and BT_STAGGER
// (frames between neighbouring agents' phases, 37; see `kStagger`).
//
// Global operator new/delete are replaced below with counting versions, so each benchmark also
// reports how many allocations its measured frames made (zero in the steady state).

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "bench/CountingAllocator.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/FrameworkTypes.h"

namespace {

using namespace Valmora::Ostrel;

struct AllocationSnapshot {
    std::size_t count = gAllocations.load();
};

// Measured again by hand around each timed loop, so the ratio can be printed at the end.
double gTreeNs = 0.0;
double gHandNs = 0.0;
double gTreeAllocsPerTick = 0.0;

// ---- the agent's controller ----------------------------------------------------------------------

/// Stands in for the enemy controller: counts the messages the tree sends it.
class EnemyStub final : public Engine::Component {
    ENGINE_OBJECT(EnemyStub, Engine::Component)

public:
    int targets = 0;
    int shots = 0;
    int movePoints = 0;

    void SetValueTarget() { ++targets; }
    void InputShoot() { ++shots; }
    void GetMovePoint() { ++movePoints; }
};

void RegisterStub() {
    Engine::TypeRegistry::Register<EnemyStub>();
    const Engine::TypeInfo& type = EnemyStub::StaticType();
    type.AddMessage("SetValueTarget", [](Engine::Object& target, const Engine::Value*) {
        static_cast<EnemyStub&>(target).SetValueTarget();
    });
    type.AddMessage("InputShoot", [](Engine::Object& target, const Engine::Value*) {
        static_cast<EnemyStub&>(target).InputShoot();
    });
    type.AddMessage("GetMovePoint", [](Engine::Object& target, const Engine::Value*) {
        static_cast<EnemyStub&>(target).GetMovePoint();
    });
}

// ---- the hand-written equivalent -----------------------------------------------------------------

/// What the tree does, as a state machine calling the controller directly: attack while the
/// player is known (target once, then shoot every 0.2 s), otherwise fetch a patrol point and walk
/// 1 ± 0.5 s; nothing once dead. Switching happens when the player is seen or lost, as the
/// tree's observer aborts it.
class HandWrittenEnemy {
public:
    explicit HandWrittenEnemy(EnemyStub& controller) : controller(&controller) {}

    void SetPlayerSeen(bool seen) {
        if (seen == playerSeen) return;
        playerSeen = seen;
        mode = seen ? Mode::StartAttack : Mode::StartPatrol;
    }

    State Tick(float now) {
        if (dead) return State::Failure;
        switch (mode) {
            case Mode::StartAttack:
                controller->SetValueTarget();
                [[fallthrough]];
            case Mode::Fire:
                controller->InputShoot();
                waitStart = now;
                mode = Mode::Reload;
                return State::Running;
            case Mode::Reload:
                if (0.2f < now - waitStart) mode = Mode::Fire;
                return State::Running;
            case Mode::StartPatrol:
                controller->GetMovePoint();
                waitStart = now + Engine::Random::Range(-0.5f, 0.5f);
                mode = Mode::Walk;
                return State::Running;
            case Mode::Walk:
                if (1.0f < now - waitStart) {
                    mode = Mode::StartPatrol;
                    return State::Success;
                }
                return State::Running;
        }
        return State::Failure;
    }

    bool dead = false;

private:
    enum class Mode { StartAttack, Fire, Reload, StartPatrol, Walk };
    EnemyStub* controller;
    Mode mode = Mode::StartPatrol;
    float waitStart = 0.0f;
    bool playerSeen = false;
};

// ---- the world -----------------------------------------------------------------------------------

int EnvOr(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}
const int kRunners = EnvOr("BT_RUNNERS", 1000);
const int kFrames = EnvOr("BT_FRAMES", 10000);
constexpr int kSwitchPeriod = 100;  // frames between the player being seen and lost, per agent
// Frames by which each agent's phase is shifted from the one before. With 37, neighbouring
// agents are in unrelated phases, as enemies spread over a level are. BT_STAGGER=0 puts every
// agent in the same phase: the difference is what the mix costs the branch predictor, for the
// tree and the hand-written agent alike.
const int kStagger = EnvOr("BT_STAGGER", 37);
constexpr float kFrameTime = 1.0f / 60.0f;

double NsPerTick(std::chrono::steady_clock::time_point start, std::int64_t frames) {
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return ns / (static_cast<double>(frames) * kRunners);
}

/// Whether agent `agent` sees the player in frame `frame`: on for 100 frames, off for 100, each
/// agent's phase shifted (`kStagger`) so that some agents switch in most frames.
bool Seen(int agent, int frame) {
    return ((frame + agent * kStagger) / kSwitchPeriod) % 2 == 1;
}

struct World {
    std::shared_ptr<BehaviourTree> asset;
    Engine::Handle<Engine::Transform> player;
    std::vector<BehaviourTree*> trees;
    std::vector<TransformKey*> playerKeys;
    std::vector<char> playerSeen;  // what each tree agent's key was last set to
    std::vector<EnemyStub*> treeControllers;
    std::vector<EnemyStub*> handControllers;
    std::vector<HandWrittenEnemy> hands;
    int frame = 0;
};

World& GetWorld() {
    static World world = [] {
        RegisterFrameworkTypes();
        RegisterStub();
        World w;
        std::string error;
        // Beside the assets folder, in the source tree; its blackboard is the game's.
        const auto file = Engine::AssetDatabase::GetRoot().parent_path() / "bench" / "EnemyBench.tree.json";
        std::string text;
        if (Engine::AssetDatabase::ReadText(file, text)) {
            try {
                w.asset = std::dynamic_pointer_cast<BehaviourTree>(
                    Engine::AssetDatabase::LoadFromText(text, file.string()));
            } catch (const Engine::AssetError& failure) {
                error = failure.what();
            }
        } else {
            error = file.string() + ": cannot be read";
        }
        if (!w.asset) {
            std::fprintf(stderr, "cannot load the enemy tree: %s\n", error.c_str());
            std::abort();
        }
        auto& scene = Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Bench"));
        Engine::Application::BeginPlay();
        w.player = Engine::Handle<Engine::Transform>(scene.CreateGameObject("Player").GetTransform());
        for (int i = 0; i < kRunners; ++i) {
            auto& object = scene.CreateGameObject("Enemy " + std::to_string(i));
            object.SetActive(false);
            w.treeControllers.push_back(&object.AddComponent<EnemyStub>());
            auto& runner = object.AddComponent<BehaviourRunner>();
            runner.SetSharedBehaviourTree(w.asset);
            object.SetActive(true);
            w.trees.push_back(runner.GetBehaviourTree().get());
            std::shared_ptr<TransformKey> key;
            if (!runner.GetBlackboard()->TryGetKey("PlayerPos", key)) std::abort();
            w.playerKeys.push_back(key.get());
            w.playerSeen.push_back(0);
            auto& handObject = scene.CreateGameObject("Hand-written " + std::to_string(i));
            w.handControllers.push_back(&handObject.AddComponent<EnemyStub>());
            w.hands.emplace_back(*w.handControllers.back());
        }
        // The runners' first frame (OnStart); the trees are ticked by hand below.
        for (BehaviourTree* tree : w.trees) tree->SetUpdateMode(UpdateMode::Custom), tree->SetTickRate(0);
        Engine::Application::RunFrame(kFrameTime);
        return w;
    }();
    return world;
}

/// One frame of the tree agents: the player switches where due, then every tree ticks. Like the
/// hand-written agent, the game side remembers what it last told each agent and writes the key
/// only on a change.
void TreeFrame(World& w, int frame) {
    for (int i = 0; i < kRunners; ++i) {
        const char seen = Seen(i, frame) ? 1 : 0;
        if (seen != w.playerSeen[i]) {
            w.playerSeen[i] = seen;
            w.playerKeys[i]->SetValue(seen ? w.player : Engine::Handle<Engine::Transform>());
        }
        benchmark::DoNotOptimize(w.trees[i]->OnUpdate());
    }
}

void HandFrame(World& w, int frame, float now) {
    for (int i = 0; i < kRunners; ++i) {
        w.hands[i].SetPlayerSeen(Seen(i, frame));
        benchmark::DoNotOptimize(w.hands[i].Tick(now));
    }
}

struct Totals {
    long targets = 0, shots = 0, movePoints = 0;
};
Totals Sum(const std::vector<EnemyStub*>& controllers) {
    Totals t;
    for (const EnemyStub* c : controllers) {
        t.targets += c->targets;
        t.shots += c->shots;
        t.movePoints += c->movePoints;
    }
    return t;
}

void Report(benchmark::State& state, const AllocationSnapshot& before, const AllocationSnapshot& after,
            const Totals& totals) {
    const double ticks = static_cast<double>(state.iterations()) * kRunners;
    state.counters["ns_per_runner_tick"] =
        benchmark::Counter(ticks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] = static_cast<double>(after.count - before.count) / ticks;
    state.counters["targets"] = static_cast<double>(totals.targets);
    state.counters["shots"] = static_cast<double>(totals.shots);
    state.counters["move_points"] = static_cast<double>(totals.movePoints);
}

// Both benchmarks run the same frames on the same clock: game time advances by one frame per
// iteration, so the waits (and with them the number of messages) match.
void BM_EnemyTree(benchmark::State& state) {
    World& w = GetWorld();
    Engine::Random::InitState(1);
    // Warm: every agent through a few switches, so the steady state is measured.
    for (int f = 0; f < 4 * kSwitchPeriod; ++f) {
        Engine::Time::Driver::BeginFrame(kFrameTime);
        TreeFrame(w, f);
    }
    const Totals warm = Sum(w.treeControllers);
    const AllocationSnapshot before;
    int frame = 4 * kSwitchPeriod;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Engine::Time::Driver::BeginFrame(kFrameTime);
        TreeFrame(w, frame++);
    }
    gTreeNs = NsPerTick(start, state.iterations());
    const AllocationSnapshot after;
    gTreeAllocsPerTick = static_cast<double>(after.count - before.count) /
                         (static_cast<double>(state.iterations()) * kRunners);
    Totals totals = Sum(w.treeControllers);
    totals.targets -= warm.targets;
    totals.shots -= warm.shots;
    totals.movePoints -= warm.movePoints;
    Report(state, before, after, totals);
}
BENCHMARK(BM_EnemyTree)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_HandWritten(benchmark::State& state) {
    World& w = GetWorld();
    Engine::Random::InitState(1);
    Engine::Time::Driver::Reset();
    Engine::Time::Driver::BeginFrame(kFrameTime);  // where the trees' first frame left the clock
    for (int f = 0; f < 4 * kSwitchPeriod; ++f) {
        Engine::Time::Driver::BeginFrame(kFrameTime);
        HandFrame(w, f, Engine::Time::GetTime());
    }
    const Totals warm = Sum(w.handControllers);
    const AllocationSnapshot before;
    int frame = 4 * kSwitchPeriod;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Engine::Time::Driver::BeginFrame(kFrameTime);
        HandFrame(w, frame++, Engine::Time::GetTime());
    }
    gHandNs = NsPerTick(start, state.iterations());
    const AllocationSnapshot after;
    Totals totals = Sum(w.handControllers);
    totals.targets -= warm.targets;
    totals.shots -= warm.shots;
    totals.movePoints -= warm.movePoints;
    Report(state, before, after, totals);
}
BENCHMARK(BM_HandWritten)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Everything the benchmark runs belongs to this world, current on the main thread.
    Engine::World engineWorld;
    Engine::WorldScope scope(engineWorld);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The ratio is only meaningful if both did the same work: compare what the controllers got.
    World& w = GetWorld();
    const Totals tree = Sum(w.treeControllers);
    const Totals hand = Sum(w.handControllers);
    std::printf("messages  tree: %ld targets, %ld shots, %ld move points\n", tree.targets, tree.shots,
                tree.movePoints);
    std::printf("          hand: %ld targets, %ld shots, %ld move points\n", hand.targets, hand.shots,
                hand.movePoints);
    if (gTreeNs > 0.0 && gHandNs > 0.0) {
        std::printf(
            "enemy tree (%d agents): %.1f ns per runner-tick, hand-written: %.1f ns, ratio %.2f, %.4f "
            "allocations "
            "per tick\n",
            kRunners, gTreeNs, gHandNs, gTreeNs / gHandNs, gTreeAllocsPerTick);
    }
    benchmark::Shutdown();
    return 0;
}
