// 100 agents, each running a tree that picks a random point on the navigation mesh and walks
// there (RandomPositionTask, then MoveToTask), in a baked arena of 200 boxes, frame after frame.
// The trees' ticks and the crowd's own update are timed apart, so the cost of the tree part per
// agent-tick can be read on its own; a hand-written loop making the same engine calls for the same
// agents is the baseline the tree part is compared with.
//
//   nav_tree_bench [--benchmark_filter=...]
//
// Global operator new/delete are replaced below with counting versions: the tree part should
// allocate nothing in the steady state (each new destination asks the crowd for a path, which
// is counted with the crowd).

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/BehaviourTreeFile.h"
#include "bench/CountingAllocator.h"
#include "bench/WorldBenchmarkMain.h"
#include "engine/app/Application.h"
#include "engine/core/Field.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/FrameworkTypes.h"

namespace {

using Engine::Vector3;

constexpr int kBoxes = 200;  // the floor and 199 obstacles
constexpr int kAgents = 100;
constexpr float kHalfSize = 50.0f;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmFrames = 600;
constexpr int kFrames = 3000;

constexpr const char* kTree = R"({"type": "BehaviourTree", "name": "Wander",
    "blackboard": {"type": "Blackboard", "keys": [{"type": "Vector3Key", "name": "Destination"}]},
    "root": {"type": "SequencerNode", "children": [
        {"type": "RandomPositionTask", "key": "Destination", "radius": {"value": 12}},
        {"type": "MoveToTask", "key": "Destination", "acceptableRadius": 0.5}]}})";

struct Arena {
    std::vector<Valmora::Ostrel::BehaviourTree*> trees;
    std::vector<Engine::NavMeshAgent*> agents;
};

Arena& GetArena() {
    static Arena* arena = [] {
        auto* a = new Arena();
        Valmora::Ostrel::RegisterFrameworkTypes();
        Engine::Random::InitState(7);
        Engine::Application::BeginPlay();
        Engine::Scene& scene = Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Bench"));
        std::mt19937 random(1234);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        auto box = [&](const Vector3& at, const Vector3& size) {
            Engine::GameObject& object = scene.CreateGameObject("Box");
            object.GetTransform().SetPosition(at);
            object.AddComponent<Engine::BoxCollider>().size = size;
        };
        box({0, -0.5f, 0}, {2 * kHalfSize, 1, 2 * kHalfSize});
        for (int i = 1; i < kBoxes; ++i) {
            const Vector3 size{uniform(1, 4), uniform(1, 3), uniform(1, 4)};
            box({uniform(-kHalfSize + 3, kHalfSize - 3), size.y * 0.5f,
                 uniform(-kHalfSize + 3, kHalfSize - 3)},
                size);
        }
        Engine::NavMesh::Bake(scene);

        const auto asset = Valmora::Ostrel::LoadBehaviourTreeFromText(kTree, "wander.tree.json");
        for (int i = 0; i < kAgents; ++i) {
            Engine::NavMeshHit hit;
            Vector3 at;
            do {
                at = {uniform(-kHalfSize + 2, kHalfSize - 2), 0, uniform(-kHalfSize + 2, kHalfSize - 2)};
            } while (!Engine::NavMesh::SamplePosition(at, hit, 1.0f, Engine::NavMesh::kAllAreas));
            Engine::GameObject& walker = scene.CreateGameObject("Walker");
            walker.GetTransform().SetPosition(hit.position);
            auto& agent = walker.AddComponent<Engine::NavMeshAgent>();
            agent.radius = 0.4f;
            a->agents.push_back(&agent);
            walker.SetActive(false);
            auto& runner = walker.AddComponent<Valmora::Ostrel::BehaviourRunner>();
            runner.SetSharedBehaviourTree(asset);
            walker.SetActive(true);
            a->trees.push_back(runner.GetBehaviourTree().get());
        }
        // One engine frame starts every tree; from then on the benchmark drives the two parts.
        Engine::Application::RunFrame(kFrameTime);
        return a;
    }();
    return *arena;
}

struct Totals {
    std::chrono::nanoseconds tree{0};
    std::chrono::nanoseconds crowd{0};
    std::size_t treeAllocations = 0;
    std::size_t crowdAllocations = 0;
    std::int64_t destinations = 0;  // moves started: each asks the crowd for a path
};

/// What the tree does, written by hand: walk to the point, and on arrival (or a partial path)
/// stop and pick a new one within 12 units, snapped to the mesh.
struct HandWritten {
    std::vector<Vector3> destinations;

    void Tick(Arena& arena) {
        if (destinations.empty()) {
            for (Engine::NavMeshAgent* agent : arena.agents) destinations.push_back(agent->GetDestination());
        }
        for (std::size_t i = 0; i < arena.agents.size(); ++i) {
            Engine::NavMeshAgent& agent = *arena.agents[i];
            agent.SetStopped(false);
            agent.SetDestination(destinations[i]);
            const Engine::NavMeshPathStatus status = agent.GetPathStatus();
            if (status != Engine::NavMeshPathStatus::PathPartial) {
                if (agent.IsPathPending() && status == Engine::NavMeshPathStatus::PathComplete) continue;
                if (agent.GetRemainingDistance() > 0.5f + agent.radius) continue;
            }
            // The move is over, as the task's exit would have it: stopped until the next one.
            agent.SetStopped(true);
            const Vector3 at = agent.GetTransform().GetPosition();
            const Vector3 offset = Engine::Random::InsideUnitSphere();
            const Vector3 candidate(at.x + offset.x * 12.0f, at.y, at.z + offset.z * 12.0f);
            Engine::NavMeshHit hit;
            destinations[i] =
                Engine::NavMesh::SamplePosition(candidate, hit, 12.0f, Engine::NavMesh::kAllAreas)
                    ? hit.position
                    : candidate;
        }
    }
};

/// One frame: every agent's logic runs (the trees, or the hand-written loop when `hand` is given),
/// then the crowd moves the agents.
void Frame(Arena& arena, Engine::NavigationSystem& navigation, Totals& totals, HandWritten* hand = nullptr) {
    using Clock = std::chrono::steady_clock;
    Engine::Time::Driver::BeginFrame(kFrameTime);
    const std::size_t allocationsBefore = gAllocations.load();
    const auto start = Clock::now();
    if (hand) {
        hand->Tick(arena);
    } else {
        for (Valmora::Ostrel::BehaviourTree* tree : arena.trees) benchmark::DoNotOptimize(tree->OnUpdate());
    }
    const auto ticked = Clock::now();
    const std::size_t allocationsTicked = gAllocations.load();
    navigation.AfterUpdate(kFrameTime);
    const auto moved = Clock::now();
    totals.tree += ticked - start;
    totals.crowd += moved - ticked;
    totals.treeAllocations += allocationsTicked - allocationsBefore;
    totals.crowdAllocations += gAllocations.load() - allocationsTicked;
}

void Measure(benchmark::State& state, HandWritten* hand) {
    Arena& arena = GetArena();
    Engine::NavigationSystem& navigation = Engine::NavigationSystem::Get();
    Totals warm;
    for (int f = 0; f < kWarmFrames; ++f) Frame(arena, navigation, warm, hand);

    Totals totals;
    std::vector<Vector3> destinations(arena.agents.size());
    for (std::size_t i = 0; i < arena.agents.size(); ++i) destinations[i] = arena.agents[i]->GetDestination();
    for (auto _ : state) {
        Frame(arena, navigation, totals, hand);
        for (std::size_t i = 0; i < arena.agents.size(); ++i) {
            const Vector3 now = arena.agents[i]->GetDestination();
            if (now != destinations[i]) ++totals.destinations;
            destinations[i] = now;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    const double ticks = frames * kAgents;
    state.counters["logic_ns_per_agent_tick"] = static_cast<double>(totals.tree.count()) / ticks;
    state.counters["crowd_us_per_frame"] = static_cast<double>(totals.crowd.count()) / frames / 1000.0;
    state.counters["logic_allocs_per_tick"] = static_cast<double>(totals.treeAllocations) / ticks;
    state.counters["crowd_allocs_per_frame"] = static_cast<double>(totals.crowdAllocations) / frames;
    state.counters["new_destinations_per_frame"] = static_cast<double>(totals.destinations) / frames;
}

// The trees: RandomPositionTask then MoveToTask on every agent.
void BM_WanderingAgents(benchmark::State& state) {
    Measure(state, nullptr);
}
BENCHMARK(BM_WanderingAgents)->Iterations(kFrames)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The same agents and engine calls without a tree: the baseline of the logic part.
void BM_HandWrittenWander(benchmark::State& state) {
    static HandWritten hand;
    Measure(state, &hand);
}
BENCHMARK(BM_HandWrittenWander)->Iterations(kFrames)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarksInAWorld(argc, argv);
}
