// Sight for a level's worth of agents: 100 agents and 20 perceivable sources among 200 static
// boxes, one physics step of sight for every agent, against a hand-written loop that makes the
// same physics calls (sphere overlap into a reused buffer, one map look-up per collider, a line
// cast per candidate, the view angle) without the components, events and target tracking.
//
//   perception_bench [--benchmark_filter=...]
//
// Global operator new/delete are replaced with counting versions, so each benchmark reports the
// allocations its measured steps made (zero in the steady state). Both run with repetitions and
// report medians: the machine may be shared and noisy.

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "bench/WorldBenchmarkMain.h"
#include "engine/app/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/FrameworkTypes.h"
#include "perception/AIPerception.h"
#include "perception/AIPerceptionSightConfig.h"
#include "perception/AIPerceptionSource.h"

namespace {

using Engine::Vector3;
using Valmora::Ostrel::PerceptionSystem::AIPerception;
using Valmora::Ostrel::PerceptionSystem::AIPerceptionSightConfig;
using Valmora::Ostrel::PerceptionSystem::AIPerceptionSource;

// The floor counts as one of these boxes: the loop that places obstacles starts at 1, so 200 means
// one floor and 199 obstacles.
constexpr int kStaticBoxes = 200;
constexpr int kAgents = 100;
constexpr int kSources = 20;
constexpr float kHalfSize = 30.0f;
constexpr int kRepetitions = 9;

// Holds plain pointers into the scene, plus the one generator that every placement draws from. The
// seed is fixed, so the layout repeats from run to run, but an added, removed or reordered draw
// shifts everything placed after it.
struct Level {
    std::vector<AIPerceptionSightConfig*> sights;
    std::vector<AIPerception*> perceptions;
    std::mt19937 random{4321};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    // Keeps one unit clear of the floor's edge, so both coordinates lie between -29 and 29. Braced
    // initialisation evaluates left to right, which fixes x as the first draw and z as the second.
    Vector3 OnFloor() {
        return {Uniform(-kHalfSize + 1, kHalfSize - 1), 0.0f, Uniform(-kHalfSize + 1, kHalfSize - 1)};
    }
};

// Builds the level on the first call and hands the same one to every benchmark and repetition. It
// is never deleted, so the pointers handed out are not invalidated by static destruction at exit.
Level& GetLevel() {
    static Level* level = [] {
        auto* l = new Level();
        Valmora::Ostrel::RegisterFrameworkTypes();
        Engine::Application::BeginPlay();
        Engine::Scene& scene = Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Bench"));
        auto box = [&](const Vector3& at, const Vector3& size) {
            Engine::GameObject& object = scene.CreateGameObject("Box");
            object.GetTransform().SetPosition(at);
            object.AddComponent<Engine::BoxCollider>().size = size;
        };
        // One unit thick and centred at -0.5, so its top face is at y = 0, the height OnFloor
        // returns.
        box({0, -0.5f, 0}, {2 * kHalfSize, 1, 2 * kHalfSize});
        for (int i = 1; i < kStaticBoxes; ++i) {
            const Vector3 size{l->Uniform(0.5f, 2), l->Uniform(1, 3), l->Uniform(0.5f, 2)};
            // Raised by half its height to rest on the floor: a box 3 high is centred at 1.5 and
            // spans 0 to 3.
            box(l->OnFloor() + Vector3{0, size.y * 0.5f, 0}, size);
        }
        // Agents stand in their own capsules, as enemies do: every overlap also returns
        // colliders that are not sources.
        for (int i = 0; i < kAgents; ++i) {
            Engine::GameObject& agent = scene.CreateGameObject("Agent");
            agent.GetTransform().SetPosition(l->OnFloor());
            agent.GetTransform().SetEulerAngles({0, l->Uniform(0, 360), 0});
            agent.AddComponent<Engine::CapsuleCollider>().center = {0, 1, 0};
            // Inactive while the component is added and given its config, so the agent is only
            // activated with its sight already in place.
            agent.SetActive(false);
            auto& perception = agent.AddComponent<AIPerception>();
            auto sight = std::make_shared<AIPerceptionSightConfig>();
            perception.SetConfigs({sight});
            agent.SetActive(true);
            // The local shared pointer ends with this iteration, so the stored raw pointer is
            // valid only as long as the perception component keeps the config.
            l->sights.push_back(sight.get());
            l->perceptions.push_back(&perception);
        }
        for (int i = 0; i < kSources; ++i) {
            Engine::GameObject& source = scene.CreateGameObject("Source");
            source.GetTransform().SetPosition(l->OnFloor());
            source.AddComponent<Engine::CapsuleCollider>().center = {0, 1, 0};
            source.AddComponent<AIPerceptionSource>();
        }
        Engine::Application::RunFrame(0.02f);
        return l;
    }();
    return *level;
}

// Allocations are averaged over the iterations, each a step for all agents: 50 allocations in 1000
// steps give 0.05. The seen count is a snapshot taken after the loop, not an average.
void Report(benchmark::State& state, std::size_t allocations, int seen) {
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["agents_seeing"] = static_cast<double>(seen);
}

void BM_SightStep(benchmark::State& state) {
    Level& level = GetLevel();
    // Once is enough, because the loops below place or move nothing themselves.
    Engine::Physics::SyncTransforms();
    for (AIPerceptionSightConfig* sight : level.sights) sight->OnFixedUpdate();  // warm up
    // Read after the warm-up pass, so that buffers grown on first use are not charged to the
    // measured steps.
    const std::size_t before = gAllocations.load();
    for (auto _ : state) {
        for (AIPerceptionSightConfig* sight : level.sights) sight->OnFixedUpdate();
    }
    // Taken before Report, since adding named counters can itself allocate.
    const std::size_t allocations = gAllocations.load() - before;
    int seen = 0;
    for (AIPerception* perception : level.perceptions) seen += perception->GetLastSource() != nullptr;
    Report(state, allocations, seen);
}
BENCHMARK(BM_SightStep)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

/// The same search written out by hand over the same physics calls.
void BM_HandWrittenSight(benchmark::State& state) {
    Level& level = GetLevel();
    // Filled before the timed loop, so the search does only look-ups, which do not allocate.
    std::unordered_map<const Engine::Collider*, const AIPerceptionSource*> sources;
    std::vector<Engine::Transform*> eyes;
    eyes.reserve(level.perceptions.size());
    for (AIPerception* perception : level.perceptions) eyes.push_back(&perception->GetTransform());
    std::vector<AIPerceptionSource*> all;
    Engine::SceneManager::GetActiveScene().FindObjectsOfType(all);
    for (AIPerceptionSource* source : all) sources.emplace(source->GetCollider(), source);
    // Shared by all agents and never grown: at most ten colliders per agent are considered, and
    // boxes or the agent's own capsule can take up those slots.
    std::vector<Engine::Collider*> buffer(10);
    std::vector<const AIPerceptionSource*> found(eyes.size());
    // These four values are written out here, not read from the sight configs, so a change to the
    // configs does not reach this loop.
    const float heightOffset = 1.635f;
    const float nearRange = 2.0f;
    const float farRange = 10.0f;
    const float halfFov = 45.0f;
    Engine::Physics::SyncTransforms();

    const std::size_t before = gAllocations.load();
    for (auto _ : state) {
        for (std::size_t a = 0; a < eyes.size(); ++a) {
            const Engine::Transform& agent = *eyes[a];
            const Vector3 eye = agent.GetPosition() + Vector3::Up() * heightOffset;
            const int count = Engine::Physics::OverlapSphereNonAlloc(eye, farRange, std::span(buffer));
            const Vector3 forward = agent.GetForward();
            const AIPerceptionSource* result = nullptr;
            // Stops at the first source that passes, in the order of the buffer, which need not be
            // the nearest one.
            for (int i = 0; i < count && !result; ++i) {
                const auto it = sources.find(buffer[static_cast<std::size_t>(i)]);
                if (it == sources.end() || &it->second->GetGameObject() == &agent.GetGameObject()) continue;
                const Vector3 target = buffer[static_cast<std::size_t>(i)]->GetBounds().center;
                Engine::RaycastHit hit;
                // The line ends inside the target, so a clear view still hits something: the
                // source itself. No hit, or a first hit on another object, rules the candidate
                // out.
                if (!Engine::Physics::Linecast(eye, target, hit, Engine::Physics::kAllLayers)) continue;
                if (hit.GetGameObject() != &it->second->GetGameObject()) continue;
                // Height is dropped so that only the bearing counts. With the eye at 1.635 and a
                // capsule centre at 1, a source one unit ahead would otherwise appear about 32
                // degrees off.
                const Vector3 flat = Vector3::Normalize({target.x - eye.x, 0.0f, target.z - eye.z});
                // Within two units the angle is ignored: a source 1.5 away behind the agent is
                // seen, while one 5 away at 60 degrees is not.
                if (Vector3::Angle(forward, flat) <= halfFov || Vector3::Distance(eye, target) <= nearRange) {
                    result = it->second;
                }
            }
            // Written even when null, so a result from the previous step cannot linger in the
            // final count.
            found[a] = result;
        }
        benchmark::DoNotOptimize(found.data());
    }
    const std::size_t allocations = gAllocations.load() - before;
    const int seen =
        static_cast<int>(std::count_if(found.begin(), found.end(), [](auto* s) { return s != nullptr; }));
    Report(state, allocations, seen);
}
BENCHMARK(BM_HandWrittenSight)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

/// Only the sphere overlaps of the step, to show how much of it the physics query takes.
void BM_OverlapsOnly(benchmark::State& state) {
    Level& level = GetLevel();
    std::vector<Engine::Collider*> buffer(10);
    Engine::Physics::SyncTransforms();
    int collected = 0;
    for (auto _ : state) {
        // Reset on each iteration, so the counter below describes a single step: 450 colliders
        // over 100 agents give 4.5, and the buffer caps it at 10.
        collected = 0;
        for (AIPerception* perception : level.perceptions) {
            const Vector3 eye = perception->GetTransform().GetPosition() + Vector3::Up() * 1.635f;
            collected += Engine::Physics::OverlapSphereNonAlloc(eye, 10.0f, std::span(buffer));
        }
        benchmark::DoNotOptimize(collected);
    }
    state.counters["colliders_per_agent"] = static_cast<double>(collected) / kAgents;
}
BENCHMARK(BM_OverlapsOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarksInAWorld(argc, argv);
}
