// Physics and navigation in a level of 200 static boxes and 100 moving bodies: one physics step,
// ray casts, sphere overlaps into a reused buffer, path queries and a frame of 100 agents. Heap
// allocations are counted by replacing operator new (the physics and navigation libraries' heaps
// are routed through it too), and reported per query.
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/WorldBenchmarkMain.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {
// Grows with each allocation from any thread, set-up included, so only the difference between two
// readings means anything. The benchmarks read it just before and just after their loops.
std::atomic<std::uint64_t> allocations{0};

// Returns null on failure and leaves the reaction to the caller: the throwing forms of operator
// new pass the result through `OrThrow`, the nothrow forms hand the null on.
[[gnu::noinline]] void* CountedAllocate(std::size_t size, std::size_t align) {
    // Relaxed order is enough for a plain tally, as no other data is published through it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which `OrThrow` would turn into bad_alloc, while operator new
    // must succeed for a size of zero.
    if (size == 0) size = 1;
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at
    // alignment 64 become (100 + 63) / 64 * 64 = 128. The plain forms pass 0 and fall through to
    // malloc.
    if (align > alignof(std::max_align_t))
        return std::aligned_alloc(align, (size + align - 1) / align * align);
    return std::malloc(size);
}
// free accepts memory from both malloc and aligned_alloc, and null, so every form of delete can
// end here and ignore its size and alignment.
[[gnu::noinline]] void CountedFree(void* p) {
    std::free(p);
}
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    return OrThrow(CountedAllocate(size, 0));
}
void* operator new[](std::size_t size) {
    return OrThrow(CountedAllocate(size, 0));
}
// Being noexcept, this must not go through `OrThrow`: an exception leaving it would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return OrThrow(CountedAllocate(size, static_cast<std::size_t>(align)));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return OrThrow(CountedAllocate(size, static_cast<std::size_t>(align)));
}
void operator delete(void* p) noexcept {
    CountedFree(p);
}
void operator delete[](void* p) noexcept {
    CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    CountedFree(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    CountedFree(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    CountedFree(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    CountedFree(p);
}

namespace {

using Engine::Vector3;

constexpr int kStaticBoxes = 200;
constexpr int kMovingBodies = 100;
constexpr int kAgents = 100;
// The floor runs from -50 to 50 in x and z.
constexpr float kHalfSize = 50.0f;

// The one world all benchmarks share. Its pointers are borrowed from objects in the scene. The
// generator is shared too, so an added draw changes every later random value.
struct Level {
    Engine::Scene* scene = nullptr;
    std::vector<Engine::Rigidbody*> dynamic;
    std::vector<Engine::Transform*> kinematic;
    std::vector<Engine::NavMeshAgent*> agents;
    std::mt19937 random{1234};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    // Draws points at height 0, at least 2 from the floor's edge, until one lies within 1 of the
    // navigation mesh, and returns the mesh's position rather than the drawn one. The mesh must be
    // baked first, or the loop has nothing to find.
    Vector3 OnFloor() {
        Engine::NavMeshHit hit;
        for (;;) {
            const Vector3 p{Uniform(-kHalfSize + 2, kHalfSize - 2), 0.0f,
                            Uniform(-kHalfSize + 2, kHalfSize - 2)};
            if (Engine::NavMesh::SamplePosition(p, hit, 1.0f, Engine::NavMesh::kAllAreas))
                return hit.position;
        }
    }
};

// The first caller builds the level, before its timed loop starts; later callers get the same one
// in whatever state the earlier benchmarks left it. It is never deleted, so no teardown runs at
// exit.
Level& GetLevel() {
    static Level* level = [] {
        auto* l = new Level();
        Engine::Application::BeginPlay();
        l->scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Bench"));
        Engine::Scene& scene = *l->scene;
        auto box = [&](const Vector3& at, const Vector3& size) -> Engine::GameObject& {
            Engine::GameObject& object = scene.CreateGameObject("Box");
            object.GetTransform().SetPosition(at);
            object.AddComponent<Engine::BoxCollider>().size = size;
            return object;
        };
        // The floor is 1 thick and centred at -0.5, which puts its top at height 0. It is the
        // first of the 200 static boxes, so the loop below adds 199.
        box({0, -0.5f, 0}, {2 * kHalfSize, 1, 2 * kHalfSize});
        for (int i = 1; i < kStaticBoxes; ++i) {
            // Braced values are evaluated left to right, which keeps the draws in a fixed order.
            // Half the height is then used as the centre, so a box 2 high sits at y = 1 and stands
            // on the floor.
            const Vector3 size{l->Uniform(1, 4), l->Uniform(1, 3), l->Uniform(1, 4)};
            box({l->Uniform(-kHalfSize + 3, kHalfSize - 3), size.y * 0.5f,
                 l->Uniform(-kHalfSize + 3, kHalfSize - 3)},
                size);
        }
        // Baked once the static boxes stand and before bodies and agents exist, since both are
        // placed with `OnFloor`.
        Engine::NavMesh::Bake(scene);
        for (int i = 0; i < kMovingBodies; ++i) {
            Engine::GameObject& body = scene.CreateGameObject("Body");
            // The drop height of 1 to 4 leaves a sphere of radius 0.4 at least 0.6 clear of the
            // floor point beneath it.
            const Vector3 at = l->OnFloor() + Vector3{0, l->Uniform(1, 4), 0};
            body.GetTransform().SetPosition(at);
            body.AddComponent<Engine::SphereCollider>().radius = 0.4f;
            auto& rb = body.AddComponent<Engine::Rigidbody>();
            // Every fifth body is kinematic: 20 of the 100, leaving 80 dynamic ones.
            if (i % 5 == 0) {
                rb.isKinematic = true;  // moved by code every step
                l->kinematic.push_back(&body.GetTransform());
            } else {
                l->dynamic.push_back(&rb);
            }
        }
        for (int i = 0; i < kAgents; ++i) {
            Engine::GameObject& walker = scene.CreateGameObject("Agent");
            walker.GetTransform().SetPosition(l->OnFloor());
            auto& agent = walker.AddComponent<Engine::NavMeshAgent>();
            agent.radius = 0.4f;
            l->agents.push_back(&agent);
        }
        Engine::Application::RunFrame(0.02f);
        // Each agent gets a first goal here, so `BM_AgentFrame` does not have to begin with agents
        // that were never sent anywhere.
        for (auto* agent : l->agents) agent->SetDestination(l->OnFloor());
        return l;
    }();
    return *level;
}

// Call it after the loop, when the iteration count is final. With 50 iterations of 10000 calls,
// 1000 allocations come out as 1000 / 500000 = 0.002 per call.
void ReportPerCall(benchmark::State& state, std::uint64_t allocs, std::int64_t callsPerIteration) {
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(callsPerIteration);
    state.SetItemsProcessed(static_cast<std::int64_t>(calls));
    // The rate divides the calls by the elapsed time and the inversion turns that into seconds per
    // call: 500000 calls in 0.5 s give one microsecond.
    state.counters["per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = static_cast<double>(allocs) / calls;
}

void BM_PhysicsStep(benchmark::State& state) {
    Level& level = GetLevel();
    Engine::PhysicsWorld& world = Engine::PhysicsWorld::Get();
    float t = 0.0f;
    // A step before the first reading keeps one-time allocations out of the count; the other
    // benchmarks make a first call for the same effect.
    world.FixedStep(0.02f);
    const std::uint64_t before = allocations.load();
    for (auto _ : state) {
        t += 0.02f;
        // Kinematic bodies circle; resting dynamic bodies are kicked back into motion.
        for (std::size_t i = 0; i < level.kinematic.size(); ++i) {
            // The heading turns by 0.02 radians a step while the body moves 0.05, so it follows a
            // circle of radius 0.05 / 0.02 = 2.5, closed after about 314 steps. Adding the index
            // gives each body its own phase.
            Engine::Transform& k = *level.kinematic[i];
            const Vector3 p = k.GetPosition();
            k.SetPosition({p.x + 0.05f * std::cos(t + static_cast<float>(i)), p.y,
                           p.z + 0.05f * std::sin(t + static_cast<float>(i))});
        }
        for (Engine::Rigidbody* body : level.dynamic) {
            // The speed is compared squared, so 0.01 means slower than 0.1.
            if (body->GetVelocity().SqrMagnitude() < 0.01f)
                body->SetVelocity({level.Uniform(-4, 4), 3, level.Uniform(-4, 4)});
        }
        world.FixedStep(0.02f);
    }
    // One call is one step, including the moves and kicks above, which run inside the timed loop.
    ReportPerCall(state, allocations.load() - before, 1);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Raycasts(benchmark::State& state) {
    Level& level = GetLevel();
    constexpr int kCasts = 10000;
    std::vector<Vector3> origins(kCasts);
    std::vector<Vector3> directions(kCasts);
    // Rays are drawn ahead so that random numbers cost nothing in the loop. The vertical part,
    // -0.3 to 0.1 before normalising, keeps most rays shallow and leaning downwards.
    for (int i = 0; i < kCasts; ++i) {
        origins[static_cast<std::size_t>(i)] = {level.Uniform(-45, 45), level.Uniform(0.2f, 3),
                                                level.Uniform(-45, 45)};
        directions[static_cast<std::size_t>(i)] =
            Vector3{level.Uniform(-1, 1), level.Uniform(-0.3f, 0.1f), level.Uniform(-1, 1)}.Normalized();
    }
    Engine::RaycastHit hit;
    Engine::Physics::Raycast(origins[0], directions[0], hit, 30.0f);
    int hits = 0;
    const std::uint64_t before = allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kCasts; ++i) {
            hits += Engine::Physics::Raycast(origins[static_cast<std::size_t>(i)],
                                             directions[static_cast<std::size_t>(i)], hit, 30.0f)
                        ? 1
                        : 0;
        }
    }
    ReportPerCall(state, allocations.load() - before, kCasts);
    // Hits add up over all iterations, hence the division by iterations times casts.
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kCasts);
}
BENCHMARK(BM_Raycasts)->Unit(benchmark::kMillisecond);

void BM_SphereOverlaps(benchmark::State& state) {
    Level& level = GetLevel();
    constexpr int kQueries = 10000;
    std::vector<Vector3> centres(kQueries);
    for (auto& c : centres) c = {level.Uniform(-45, 45), level.Uniform(0, 2), level.Uniform(-45, 45)};
    // One buffer with room for 32 colliders serves every query. Its contents are overwritten and
    // never read; only the returned count is used.
    std::array<Engine::Collider*, 32> buffer{};
    Engine::Physics::OverlapSphereNonAlloc(centres[0], 2.0f, buffer);
    std::int64_t found = 0;
    const std::uint64_t before = allocations.load();
    for (auto _ : state) {
        for (const Vector3& c : centres) found += Engine::Physics::OverlapSphereNonAlloc(c, 2.0f, buffer);
    }
    ReportPerCall(state, allocations.load() - before, kQueries);
    state.counters["colliders_per_query"] =
        static_cast<double>(found) / (static_cast<double>(state.iterations()) * kQueries);
}
BENCHMARK(BM_SphereOverlaps)->Unit(benchmark::kMillisecond);

void BM_PathQueries(benchmark::State& state) {
    Level& level = GetLevel();
    constexpr int kQueries = 1000;
    std::vector<std::pair<Vector3, Vector3>> ends(kQueries);
    // Both ends come from the navigation mesh, so an incomplete path is not due to an end picked
    // off the mesh.
    for (auto& e : ends) e = {level.OnFloor(), level.OnFloor()};
    // The same path object takes every result, and the query below fills it once before counting
    // starts.
    Engine::NavMeshPath path;
    Engine::NavMesh::CalculatePath(ends[0].first, ends[0].second, Engine::NavMesh::kAllAreas, path);
    std::int64_t complete = 0;
    const std::uint64_t before = allocations.load();
    for (auto _ : state) {
        for (const auto& [from, to] : ends) {
            Engine::NavMesh::CalculatePath(from, to, Engine::NavMesh::kAllAreas, path);
            complete += path.GetStatus() == Engine::NavMeshPathStatus::PathComplete ? 1 : 0;
        }
    }
    ReportPerCall(state, allocations.load() - before, kQueries);
    state.counters["complete_ratio"] =
        static_cast<double>(complete) / (static_cast<double>(state.iterations()) * kQueries);
}
BENCHMARK(BM_PathQueries)->Unit(benchmark::kMillisecond);

void BM_AgentFrame(benchmark::State& state) {
    Level& level = GetLevel();
    Engine::NavigationSystem& navigation = Engine::NavigationSystem::Get();
    // Destinations picked ahead, so the loop measures the agents and not the picking.
    std::vector<Vector3> goals(512);
    for (auto& g : goals) g = level.OnFloor();
    // Runs on across iterations and wraps around the 512 goals: pick 600 takes goal 88.
    std::size_t next = 0;
    navigation.AfterUpdate(1.0f / 60.0f);
    const std::uint64_t before = allocations.load();
    for (auto _ : state) {
        for (Engine::NavMeshAgent* agent : level.agents) {
            // An agent still waiting for its path is left alone, and its remaining distance is not
            // even read.
            if (!agent->IsPathPending() && agent->GetRemainingDistance() < 0.5f) {
                agent->SetDestination(goals[next++ % goals.size()]);
            }
        }
        navigation.AfterUpdate(1.0f / 60.0f);
    }
    // A call here is a whole frame of 100 agents, not one agent.
    ReportPerCall(state, allocations.load() - before, 1);
}
BENCHMARK(BM_AgentFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarksInAWorld(argc, argv);
}
