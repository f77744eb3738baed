// Behaviour-tree runtime: ticking many runners of one asset, and what one runner's tree copy
// costs. A hand-written state machine of the same tree runs in the same program as the floor.
//
//   bt_runtime_bench [--benchmark_filter=...]
//
// Global operator new/delete are replaced below with counting versions, so each benchmark
// also reports how many allocations (and bytes) its measured work made; "retained" bytes are
// the usable sizes of the blocks still held afterwards, allocator rounding included.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "behaviour_tree/RootNode.h"
#include "behaviour_tree/TaskNode.h"
#include "behaviour_tree/composites/ParallelNode.h"
#include "behaviour_tree/composites/SelectorNode.h"
#include "behaviour_tree/composites/SequencerNode.h"
#include "bench/CountingAllocator.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "framework/FrameworkTypes.h"

namespace {

using namespace Valmora::Ostrel;
using Nodes::ParallelNode;
using Nodes::SelectorNode;
using Nodes::SequencerNode;

// The members read the global counters in their default initialisers, so declaring a snapshot is
// the measurement. Where the declaration stands decides what is counted, and the difference of two
// snapshots is the work done between them.
struct AllocationSnapshot {
    std::size_t count = gAllocations.load();
    std::size_t bytes = gAllocatedBytes.load();
    // Signed, because the difference of two snapshots is negative when more was freed than
    // allocated between them.
    std::ptrdiff_t live = gLiveBytes.load();
};

// Measured again by hand around the timed loops, for the summary printed at the end.
double gTreeNs = 0.0;
double gHandNs = 0.0;

// Reads the clock itself, so it has to be called straight after the loop being measured. `ticks`
// counts single agent updates, that is iterations times agents, not frames.
double NsPerTick(std::chrono::steady_clock::time_point start, double ticks) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / ticks;
}

// ---- the tree's tasks ----------------------------------------------------------------------------

/// Runs for `ticks` updates (a local constant, as wait times are), then succeeds.
class CountdownTask final : public TaskNode {
    ENGINE_OBJECT(CountdownTask, TaskNode)

public:
    // May be null, which OnEntry treats as zero updates.
    std::shared_ptr<IntKey> ticks;
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("ticks", ticks);
        Super::VisitFields(visit);
    }

protected:
    // Reloads the count on each activation, so an earlier run of the same task leaves nothing
    // behind.
    void OnEntry() override { remaining = ticks ? ticks->GetValue() : 0; }
    // Decrements before testing, so the update that reaches zero is the one that succeeds. With 3
    // the updates give Running, Running, Success; with 1, and equally with 0, the first update
    // succeeds.
    State OnUpdate() override { return --remaining > 0 ? State::Running : State::Success; }

private:
    int remaining = 0;
};

/// Fails on every `period`-th activation over the runner's life, succeeds otherwise.
class ChanceTask final : public TaskNode {
    ENGINE_OBJECT(ChanceTask, TaskNode)

public:
    // Must not be zero, since OnUpdate takes the activation count modulo this value. With 1 every
    // activation fails.
    int period = 2;
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("period", period);
        Super::VisitFields(visit);
    }

protected:
    // Counted on entry and never reset, so the outcome depends on how often the task was entered
    // and not on chance. With period 3 the activations give Success, Success, Failure, then
    // repeat, which is what lets a hand-written machine reproduce the run exactly.
    void OnEntry() override { ++activations; }
    State OnUpdate() override { return activations % period == 0 ? State::Failure : State::Success; }

private:
    int activations = 0;
};

/// Adds one to a blackboard key and succeeds.
class CountTask final : public TaskNode {
    ENGINE_OBJECT(CountTask, TaskNode)

public:
    // Must be set before the first update: unlike the countdown's key, it is dereferenced without
    // a test.
    std::shared_ptr<IntKey> counter;
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("counter", counter);
        Super::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        counter->SetValue(counter->GetValue() + 1);
        return State::Success;
    }
};

// Each call makes its own key, marked local and holding the constant, so no two countdowns share a
// value and none needs an entry in the blackboard.
std::shared_ptr<Node> Countdown(int ticks) {
    auto task = std::make_shared<CountdownTask>();
    task->ticks = std::make_shared<IntKey>();
    task->ticks->IsLocal(true);
    task->ticks->SetValue(ticks);
    return task;
}

std::shared_ptr<Node> Chance(int period) {
    auto task = std::make_shared<ChanceTask>();
    task->period = period;
    return task;
}

// Returns the base type so that composites and leaf tasks can stand in the same child list.
template <class T>
std::shared_ptr<Node> Composite(std::vector<std::shared_ptr<Node>> children) {
    auto node = std::make_shared<T>();
    node->SetChildren(std::move(children));
    return node;
}

// Root → Selector [
//     Sequencer "attack" [Chance(3), Countdown(3), Countdown(2), Count(Shots)],
//     Parallel "patrol" [Countdown(4), Chance(2)],
//     Sequencer "idle" [Countdown(1), Countdown(2), Chance(4), Countdown(3)] ]      — 15 nodes
std::shared_ptr<BehaviourTree> MakeAsset() {
    auto blackboard = std::make_shared<Blackboard>();
    auto shots = std::make_shared<IntKey>();
    // The qualified name picks the base class's SetName and bypasses virtual dispatch.
    shots->Engine::Object::SetName("Shots");
    blackboard->AddKey(shots);
    blackboard->AddKey(std::make_shared<SelfKey>());
    // The last key is the SelfKey only because it was added just before; adding another key in
    // between would name the wrong one.
    blackboard->GetKeys().back()->Engine::Object::SetName("Self");

    auto count = std::make_shared<CountTask>();
    // The task holds the same key object that the blackboard lists as "Shots", so the count can be
    // read back by that name.
    count->counter = shots;
    auto attack = Composite<SequencerNode>({Chance(3), Countdown(3), Countdown(2), count});
    auto patrol = Composite<ParallelNode>({Countdown(4), Chance(2)});
    auto idle = Composite<SequencerNode>({Countdown(1), Countdown(2), Chance(4), Countdown(3)});
    auto root = std::make_shared<RootNode>();
    root->SetChild(Composite<SelectorNode>({attack, patrol, idle}));
    auto tree = std::make_shared<BehaviourTree>();
    tree->SetName("Bench");
    tree->SetBlackboard(blackboard);
    tree->SetRootNode(root);
    tree->RebuildNodes();
    return tree;
}

// ---- the same tree, written by hand ----------------------------------------------------------

class HandWrittenAgent {
public:
    // Resumes the phase left by the previous tick. A finished step calls the next one directly, so
    // both happen in one tick, as in the tree. A full attack therefore takes 3 + 2 - 1 = 4 ticks:
    // remaining goes 2, 1, then 0 and on to the second countdown at 1, then 0 and Success.
    State Tick() {
        switch (phase) {
            case Phase::Fresh:
                return StartAttack();
            case Phase::Attack3:
                return Attack3();
            case Phase::Attack2:
                return Attack2();
            case Phase::Patrol:
                return Patrol();
            case Phase::Idle2:
                return Idle2();
            case Phase::Idle3:
                return Idle3();
        }
        return State::Failure;
    }
    int shots = 0;

private:
    // Each phase except Fresh stands for a countdown that is still running between ticks.
    // Countdown(1) has no phase because it ends in the tick that starts it.
    enum class Phase { Fresh, Attack3, Attack2, Patrol, Idle2, Idle3 };

    State StartAttack() {
        // Every third start fails before any countdown begins, and the same tick goes on to the
        // patrol, as a selector tries its next child.
        if (++chanceAttack % 3 == 0) return StartPatrol();
        remaining = 3;
        phase = Phase::Attack3;
        return Attack3();
    }
    State Attack3() {
        if (--remaining > 0) return State::Running;
        remaining = 2;
        phase = Phase::Attack2;
        return Attack2();
    }
    State Attack2() {
        if (--remaining > 0) return State::Running;
        // Counting the shot takes no tick of its own: it happens in the tick that ends the second
        // countdown.
        ++shots;
        phase = Phase::Fresh;
        return State::Success;
    }
    State StartPatrol() {
        remaining = 3;  // the countdown's first update
        // Both children of the parallel update in the starting tick, so the chance is drawn once,
        // here, and not again in Patrol. On every second start it fails, the patrol is given up
        // and StartIdle overwrites `remaining`.
        if (++chancePatrol % 2 == 0) return StartIdle();
        phase = Phase::Patrol;
        return State::Running;
    }
    State Patrol() {
        if (--remaining > 0) return State::Running;
        phase = Phase::Fresh;
        return State::Success;
    }
    State StartIdle() {
        remaining = 2;  // Countdown(1) has already succeeded
        phase = Phase::Idle2;
        return Idle2();
    }
    State Idle2() {
        if (--remaining > 0) return State::Running;
        // Idle is the selector's last child, so its failure is the result of the whole tick. The
        // next tick starts again at the attack.
        if (++chanceIdle % 4 == 0) {
            phase = Phase::Fresh;
            return State::Failure;
        }
        remaining = 3;
        phase = Phase::Idle3;
        return Idle3();
    }
    State Idle3() {
        if (--remaining > 0) return State::Running;
        phase = Phase::Fresh;
        return State::Success;
    }

    Phase phase = Phase::Fresh;
    // One counter serves all the countdowns because only one runs at a time; each start sets it
    // anew.
    int remaining = 0;
    // The three activation counts survive the return to Fresh, like those of the tree's chance
    // tasks. Resetting them would change which activations fail.
    int chanceAttack = 0;
    int chancePatrol = 0;
    int chanceIdle = 0;
};

// ---- the scene of runners ------------------------------------------------------------------------

// BT_RUNNERS and BT_FRAMES override the sizes (for profiling); the figures are for the defaults.
int EnvOr(const char* name, int fallback) {
    // The fallback covers only an unset or empty variable; text that does not begin with a number
    // becomes 0 through atoi.
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}
const int kRunners = EnvOr("BT_RUNNERS", 1000);
// Has to be defined above the BENCHMARK registrations, which read it during static initialisation,
// in order of definition.
const int kFrames = EnvOr("BT_FRAMES", 10000);

// Only the asset is owned here. The runner and tree pointers are plain observers, valid as long as
// the scene keeps the runners and each runner keeps its tree.
struct World {
    std::shared_ptr<BehaviourTree> asset;
    std::vector<BehaviourRunner*> runners;
    std::vector<BehaviourTree*> trees;
};

// Finds the field by its reflected name. A name that matches nothing changes nothing and is not
// reported, so renaming the field has to be followed here.
void SetField(Engine::Object& object, std::string_view name, const std::shared_ptr<Engine::Object>& value) {
    for (const auto& field : Engine::CollectFields(object)) {
        if (field.name == name) field.field.objectOps->set(field.field.data, value);
    }
}

// Built on the first call and then shared, so the benchmarks that use it continue with the same
// trees in the state the previous one left. The first call has to come while main's WorldScope is
// in force.
World& GetWorld() {
    static World world = [] {
        RegisterFrameworkTypes();
        Engine::TypeRegistry::Register<CountdownTask>().SetAttribute(
            NodeContentAttribute{.path = "Bench/Countdown"});
        Engine::TypeRegistry::Register<ChanceTask>().SetAttribute(
            NodeContentAttribute{.path = "Bench/Chance"});
        Engine::TypeRegistry::Register<CountTask>().SetAttribute(NodeContentAttribute{.path = "Bench/Count"});
        World w;
        w.asset = MakeAsset();
        auto& scene = Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Bench"));
        Engine::Application::BeginPlay();
        for (int i = 0; i < kRunners; ++i) {
            auto& object = scene.CreateGameObject("Agent " + std::to_string(i));
            // Kept inactive while the runner is added, so that the asset is already assigned when
            // the runner becomes active.
            object.SetActive(false);
            auto& runner = object.AddComponent<BehaviourRunner>();
            SetField(runner, "sharedBehaviourTree", w.asset);
            object.SetActive(true);
            w.runners.push_back(&runner);
            w.trees.push_back(runner.GetBehaviourTree().get());
        }
        Engine::Application::RunFrame(1.0f / 60.0f);  // every runner's first frame: OnStart and one tick
        return w;
    }();
    return world;
}

// Runs one tree without runner or scene beside one agent and compares how often each result came
// up, and the shots. The pattern repeats every 94 ticks: 16 attacks, 4 patrols and 3 full idles of
// 4 ticks each, and a fourth idle that fails on its second tick. So 5000 ticks cover each branch
// many times, with 53 failures among them.
void CheckEquivalence() {
    // The hand-written machine must do exactly what the tree does, or the ratio means nothing.
    auto asset = MakeAsset();
    auto blackboard = asset->GetBlackboard()->Clone();
    auto tree = asset->Clone();
    tree->Initialize(nullptr, blackboard.get());
    HandWrittenAgent agent;
    std::map<State, int> treeResults, handResults;
    for (int i = 0; i < 5000; ++i) {
        ++treeResults[tree->OnUpdate()];
        ++handResults[agent.Tick()];
    }
    std::shared_ptr<IntKey> shots;
    blackboard->TryGetKey("Shots", shots);
    if (treeResults != handResults || shots->GetValue() != agent.shots) {
        std::fprintf(stderr, "hand-written machine differs from the tree\n");
        std::abort();
    }
}

// ---- benchmarks ------------------------------------------------------------------------------------

void BM_TreeTick(benchmark::State& state) {
    World& world = GetWorld();
    // One untimed pass, before the snapshot and the clock, keeps first-touch costs out of the
    // figures.
    for (BehaviourTree* tree : world.trees) (void)tree->OnUpdate();  // warm
    const AllocationSnapshot before;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (BehaviourTree* tree : world.trees) benchmark::DoNotOptimize(tree->OnUpdate());
    }
    const double ticks = static_cast<double>(state.iterations()) * kRunners;
    gTreeNs = NsPerTick(start, ticks);
    // Taken before the counters below are filled, because inserting into that map allocates and
    // would be counted as the trees' work.
    const AllocationSnapshot after;
    state.counters["runner_ticks"] = ticks;
    // The rate is ticks per second and the inversion makes it seconds per tick: 10,000,000 ticks
    // in 0.5 s come out as 50 ns.
    state.counters["ns_per_runner_tick"] =
        benchmark::Counter(ticks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(after.count - before.count);
    state.counters["allocated_bytes"] = static_cast<double>(after.bytes - before.bytes);
}
BENCHMARK(BM_TreeTick)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_EngineFrame(benchmark::State& state) {
    // Called for its effect: it makes sure the scene with the runners exists before the first
    // frame is timed.
    World& world = GetWorld();
    (void)world;
    const AllocationSnapshot before;
    for (auto _ : state) Engine::Application::RunFrame(1.0f / 60.0f);
    const AllocationSnapshot after;
    const double ticks = static_cast<double>(state.iterations()) * kRunners;
    state.counters["ns_per_runner_tick"] =
        benchmark::Counter(ticks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(after.count - before.count);
}
BENCHMARK(BM_EngineFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_HandWritten(benchmark::State& state) {
    CheckEquivalence();
    // Allocated before the snapshot, so the vector does not count. The agents all start Fresh and
    // behave alike, so they go through the phases in step.
    std::vector<HandWrittenAgent> agents(kRunners);
    const AllocationSnapshot before;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (HandWrittenAgent& agent : agents) benchmark::DoNotOptimize(agent.Tick());
    }
    const double ticks = static_cast<double>(state.iterations()) * kRunners;
    gHandNs = NsPerTick(start, ticks);
    const AllocationSnapshot after;
    state.counters["ns_per_runner_tick"] =
        benchmark::Counter(ticks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(after.count - before.count);
}
BENCHMARK(BM_HandWritten)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_CopyAndInitialise(benchmark::State& state) {
    World& world = GetWorld();
    // One blackboard serves all the copies and is cloned outside the loop, so its cost stays out
    // of the figures.
    auto blackboard = world.asset->GetBlackboard()->Clone();
    std::size_t allocations = 0;
    std::size_t bytes = 0;
    std::ptrdiff_t retained = 0;
    for (auto _ : state) {
        // Timed by hand around the copy alone: pausing the library's timer costs more than a copy.
        const AllocationSnapshot before;
        const auto start = std::chrono::steady_clock::now();
        std::shared_ptr<BehaviourTree> copy = world.asset->Clone();
        copy->Initialize(nullptr, blackboard.get());
        const auto end = std::chrono::steady_clock::now();
        const AllocationSnapshot after;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Overwritten in each iteration, so the counters describe the last copy and not a sum.
        // `retained` is read while the copy is still alive; blocks freed during the copying count
        // in `bytes` but not in it.
        allocations = after.count - before.count;
        bytes = after.bytes - before.bytes;
        retained = after.live - before.live;
        benchmark::DoNotOptimize(copy);
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["allocated_bytes"] = static_cast<double>(bytes);
    state.counters["retained_bytes"] = static_cast<double>(retained);
}
// Manual time makes the library use the seconds given to SetIterationTime, which leaves out the
// snapshots and the destruction of the copy.
BENCHMARK(BM_CopyAndInitialise)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BlackboardClone(benchmark::State& state) {
    World& world = GetWorld();
    std::ptrdiff_t retained = 0;
    for (auto _ : state) {
        const AllocationSnapshot before;
        auto copy = world.asset->GetBlackboard()->Clone();
        // The temporary snapshot is taken while the copy is alive. Here the library's own timer
        // runs, so the time includes both snapshots and the copy's destruction at the end of the
        // body.
        retained = AllocationSnapshot().live - before.live;
        benchmark::DoNotOptimize(copy);
    }
    state.counters["retained_bytes"] = static_cast<double>(retained);
}
BENCHMARK(BM_BlackboardClone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Everything the benchmark runs belongs to this world, current on the main thread.
    Engine::World world;
    Engine::WorldScope scope(world);
    Engine::Debug::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Either figure stays zero when a filter leaves its benchmark out, and then there is no ratio
    // to print.
    if (gTreeNs > 0.0 && gHandNs > 0.0) {
        std::printf("runtime tree (%d runners): %.1f ns per runner-tick, hand-written: %.1f ns, ratio %.2f\n",
                    kRunners, gTreeNs, gHandNs, gTreeNs / gHandNs);
    }
    // What a runner's copy of the tree weighs: every tick walks these objects.
    std::printf("sizes: Node %zu bytes, composite %zu, task %zu, tree %zu, runner %zu\n", sizeof(Node),
                sizeof(SequencerNode), sizeof(CountdownTask), sizeof(BehaviourTree), sizeof(BehaviourRunner));
    benchmark::Shutdown();
    return 0;
}
