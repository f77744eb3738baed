// Environment queries in a level of 200 boxes: a circle query with its defaults (141 points)
// scored by distance and dot tests, then with a layer trace mode, then with a path-distance
// test, each beside a hand-written loop that makes the same engine calls. Heap allocations per
// query are counted (after the first run has grown the reused buffers).
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"
#include "bench/WorldBenchmarkMain.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/app/Application.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "environment_query/EQCircleGenerator.h"
#include "environment_query/EQDistanceTest.h"
#include "environment_query/EQDotTest.h"
#include "environment_query/EQLayerTraceMode.h"
#include "environment_query/EQPathDistanceTest.h"
#include "environment_query/EnvironmentQuery.h"
#include "framework/FrameworkTypes.h"

namespace {

using Engine::Vector3;
namespace EQS = Valmora::Ostrel::EQS;

// Half the floor's edge: the floor spans -50 to 50 on x and z, and box centres are drawn from -48
// to 48 to keep them off the rim.
constexpr float kLevelHalf = 50.0f;

/// The level, the querier near its middle and the target key the tests read.
struct Yard {
    Engine::Transform* querier = nullptr;
    Engine::Transform* target = nullptr;
    std::shared_ptr<Valmora::Ostrel::Blackboard> blackboard;
};

// Builds the level on the first call and hands the same one to every later caller, so all
// benchmarks measure one world. The Yard is never deleted, and its raw transform pointers hold
// only while the scene made here exists.
Yard& GetYard() {
    static Yard* yard = [] {
        Valmora::Ostrel::RegisterFrameworkTypes();
        auto* y = new Yard();
        Engine::Application::BeginPlay();
        Engine::Scene& scene =
            Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("EQS bench"));
        // A fixed seed gives the same boxes on each run, so timings from separate runs can be
        // compared.
        std::mt19937 random(77);
        const auto uniform = [&random](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        const auto place = [&scene](const Vector3& at, const Vector3& size) {
            Engine::GameObject& box = scene.CreateGameObject("Box");
            box.GetTransform().SetPosition(at);
            box.AddComponent<Engine::BoxCollider>().size = size;
        };
        // The floor is the first of the 200 boxes, which is why the loop below starts at 1.
        // Centred at -0.5 with height 1, its top lies at y = 0.
        place({0.0f, -0.5f, 0.0f}, {2.0f * kLevelHalf, 1.0f, 2.0f * kLevelHalf});
        for (int i = 1; i < 200; ++i) {
            // Half the height as y rests a box on the floor: a box 2 high is centred at 1 and
            // spans 0 to 2.
            const Vector3 size{uniform(0.8f, 3.5f), uniform(0.8f, 2.5f), uniform(0.8f, 3.5f)};
            // Keep the querier's own spot clear, so it stands on the mesh.
            Vector3 at{uniform(-kLevelHalf + 2, kLevelHalf - 2), size.y * 0.5f,
                       uniform(-kLevelHalf + 2, kLevelHalf - 2)};
            // The shift puts such a box's centre beyond x = 3.5. With a half-width of at most
            // 1.75, its near side stays more than 1.75 from the middle.
            if (std::abs(at.x) < 2.5f && std::abs(at.z) < 2.5f) at.x += 6.0f;
            place(at, size);
        }
        // The bake must follow the placing of the boxes, or paths would ignore them.
        Engine::NavMesh::Bake(scene);
        y->querier = &scene.CreateGameObject("Querier").GetTransform();
        y->querier->SetEulerAngles({0.0f, 30.0f, 0.0f});
        y->target = &scene.CreateGameObject("Target").GetTransform();
        y->target->SetPosition({6.0f, 0.0f, 14.0f});
        y->blackboard = std::make_shared<Valmora::Ostrel::Blackboard>();
        auto key = std::make_shared<Valmora::Ostrel::TransformKey>();
        key->Engine::Object::SetName("Target");
        key->SetValue(y->target);
        // The distance test finds this key by its name, so the name set here and the one in
        // MakeQuery must stay equal.
        y->blackboard->AddKey(key);
        Engine::Application::RunFrame(0.02f);
        return y;
    }();
    return *yard;
}

// Traced and PathDistance each add one thing to the Scoring work; they do not build on each other.
enum class Stage { Scoring, Traced, PathDistance };

std::shared_ptr<EQS::EnvironmentQuery> MakeQuery(Stage stage) {
    auto query = std::make_shared<EQS::EnvironmentQuery>();
    query->SetGenerator(std::make_shared<EQS::EQCircleGenerator>());
    auto distance = std::make_shared<EQS::EQDistanceTest>();
    distance->SetDistanceTo(EQS::TargetType::Key, "Target");
    query->AddTest(distance);
    auto dot = std::make_shared<EQS::EQDotTest>();
    dot->LineA().mode = EQS::EQDotTest::Line::Mode::TwoPoints;  // querier -> item against its forward
    query->AddTest(dot);
    if (stage == Stage::Traced) query->SetTraceMode(std::make_shared<EQS::EQLayerTraceMode>());
    if (stage == Stage::PathDistance) query->AddTest(std::make_shared<EQS::EQPathDistanceTest>());
    return query;
}

// Call it after the timing loop, when the iteration count is final. The allocations passed in must
// span exactly those iterations.
void ReportPerQuery(benchmark::State& state, std::size_t allocations) {
    state.counters["allocs_per_query"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Each call builds its own query and warms it up before the counter is read, so neither set-up nor
// first growth counts towards the allocations per query.
void BM_Query(benchmark::State& state, Stage stage) {
    Yard& yard = GetYard();
    auto query = MakeQuery(stage);
    query->SetQuerier(yard.querier);
    query->SetBlackboard(yard.blackboard);
    // Reseeding makes the random picks follow the same sequence each time the benchmark is
    // entered.
    Engine::Random::InitState(1);
    benchmark::DoNotOptimize(query->GetRandomlyItemBySampling(0.1f));  // grows the reused buffers
    std::size_t items = query->GetItems().size();
    const std::size_t before = gAllocations.load();
    for (auto _ : state) {
        auto item = query->GetRandomlyItemBySampling(0.1f);
        benchmark::DoNotOptimize(item);
    }
    ReportPerQuery(state, gAllocations.load() - before);
    state.counters["items"] = static_cast<double>(items);
}

/// The same work written out by hand: the circle's points, the trace's ray, the path, the two
/// weights folded into scores, normalised, and a pick among the best.
struct HandLoop {
    struct Point {
        Vector3 position;
        float distance;
        float dot;
        float path;
    };
    std::vector<Point> points;
    std::vector<Engine::RaycastHit> hits;
    // Sized once so that reading corners needs no allocation; the summing loop in Run indexes up
    // to the returned count, which must stay within these 128.
    std::vector<Vector3> corners = std::vector<Vector3>(128);
    Engine::NavMeshPath navPath;

    // Works in two passes, because the scores need the lowest and highest value of each measure
    // over all points. The vectors are members so that their capacity carries over from one call
    // to the next.
    Vector3 Run(const Yard& yard, Stage stage) {
        points.clear();
        const Engine::Matrix4x4 toWorld = yard.querier->GetLocalToWorldMatrix();
        const Vector3 origin = yard.querier->GetPosition();
        const Vector3 forward = yard.querier->GetForward();
        const Vector3 target = yard.target->GetPosition();
        const float radius = 10.0f;
        const float space = 1.5f;
        // Fits a whole number of rings: floor(10 / 1.5) = 6, so the step is about 1.667 and the
        // rings hold 41, 34, 27, 20, 13 and 6 points, 141 in all. Should rounding leave a tiny
        // positive radius after the sixth, its count truncates to 0 and adds nothing.
        const float ringStep = radius / std::floor(radius / space);
        const Vector3 down = Engine::Physics::GetGravity().Normalized();
        for (float r = radius; r > 0.0f; r -= ringStep) {
            const int count = static_cast<int>(r * Engine::Mathf::kPi * 2.0f / space);
            for (int i = 0; i < count; ++i) {
                const float angle =
                    static_cast<float>(i) * Engine::Mathf::kPi * 2.0f / static_cast<float>(count);
                Vector3 p = toWorld.MultiplyPoint3x4({r * std::sin(angle), 0.0f, r * std::cos(angle)});
                if (stage == Stage::Traced) {
                    Engine::RaycastHit hit;
                    // Starting 1 above the point with length 3, the ray reaches 2 below it when
                    // gravity points straight down. A point without a hit is dropped, so this
                    // stage can end with fewer points.
                    if (!Engine::Physics::Raycast(p + Vector3::Up(), down, hit, 3.0f,
                                                  Engine::Physics::kAllLayers,
                                                  Engine::QueryTriggerInteraction::Ignore)) {
                        continue;
                    }
                    p = hit.point;
                }
                const Vector3 toItem = p - origin;
                const float length = toItem.Magnitude();
                // A point on the querier itself has no direction; it gets 0 instead of a division
                // by zero.
                const float dot = length > 1e-5f ? Vector3::Dot(toItem / length, forward) : 0.0f;
                float path = 0.0f;
                // The stage is checked first, so other stages never pay for a path. A failed or
                // incomplete path leaves the length at 0, the lowest possible, which makes that
                // point's path factor and score 0.
                if (stage == Stage::PathDistance && Engine::NavMesh::CalculatePath(p, origin, -1, navPath) &&
                    navPath.GetStatus() == Engine::NavMeshPathStatus::PathComplete) {
                    const int n = navPath.GetCornersNonAlloc(std::span(corners));
                    for (int c = 1; c < n; ++c) path += Vector3::Distance(corners[c - 1], corners[c]);
                }
                points.push_back({p, Vector3::Distance(p, target), dot, path});
            }
        }
        // The range search below reads the first point, so an empty set must leave here.
        if (points.empty()) return origin;
        const auto span = [this](float Point::*field, float& lo, float& hi) {
            lo = hi = points.front().*field;
            for (const Point& p : points) {
                lo = std::min(lo, p.*field);
                hi = std::max(hi, p.*field);
            }
        };
        float dLo, dHi, tLo, tHi, pLo, pHi;
        span(&Point::distance, dLo, dHi);
        span(&Point::dot, tLo, tHi);
        span(&Point::path, pLo, pHi);
        float best = -1.0f;
        std::size_t bestIndex = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            // Each measure is scaled to 0..1 over its range and the results multiplied. A distance
            // of 12 in 4..20 gives 0.5, a dot of 0.5 in -1..1 gives 0.75, and the score is 0.375.
            // The 1e-6 floor avoids 0 / 0 when all points share a value; the factor is then 0.
            float score =
                (p.distance - dLo) / std::max(dHi - dLo, 1e-6f) * (p.dot - tLo) / std::max(tHi - tLo, 1e-6f);
            if (stage == Stage::PathDistance) score *= (p.path - pLo) / std::max(pHi - pLo, 1e-6f);
            // Starting from -1 lets a score of 0 win if nothing beats it, and the strict
            // comparison keeps the earliest point on a tie.
            if (score > best) {
                best = score;
                bestIndex = i;
            }
        }
        return points[bestIndex].position;
    }
};

// One HandLoop serves all iterations, and the untimed first run grows its buffers, matching the
// warm-up in BM_Query.
void BM_HandLoop(benchmark::State& state, Stage stage) {
    Yard& yard = GetYard();
    HandLoop loop;
    benchmark::DoNotOptimize(loop.Run(yard, stage));
    const std::size_t before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(loop.Run(yard, stage));
    ReportPerQuery(state, gAllocations.load() - before);
    state.counters["items"] = static_cast<double>(loop.points.size());
}

// Both functions are registered under the same case name and stage, so each query has its
// hand-written counterpart beside it in the results.
BENCHMARK_CAPTURE(BM_Query, a_distance_dot, Stage::Scoring)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HandLoop, a_distance_dot, Stage::Scoring)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, b_layer_trace, Stage::Traced)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HandLoop, b_layer_trace, Stage::Traced)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, c_path_distance, Stage::PathDistance)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HandLoop, c_path_distance, Stage::PathDistance)->Unit(benchmark::kMicrosecond);

}  // namespace

// The level is not built here: the first benchmark to run builds it through GetYard, before its
// own timing loop starts.
int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarksInAWorld(argc, argv);
}
