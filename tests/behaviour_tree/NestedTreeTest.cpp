// Sub-trees, run-behaviour tasks and the temporary nodes, on runners in a scene.

#include <gtest/gtest.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/RunBehaviourTask.h"
#include "behaviour_tree/SubTree.h"
#include "behaviour_tree/TempDecoratorNode.h"
#include "behaviour_tree/TempServiceNode.h"
#include "behaviour_tree/TempTask.h"
#include "behaviour_tree/composites/SelectorNode.h"
#include "blackboard/Blackboard.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/behaviour_tree/TestNodes.h"

namespace Valmora::Ostrel::Testing {
namespace {

using namespace Nodes;
// Checks trees that run inside other trees, driven mostly by runners in a scene, and the temporary
// nodes on a bare tree. The scene tests build an asset tree, add a runner for it, run one or more
// frames and then inspect the runner's own copies, since the asset nodes and keys are not the ones
// that run. Covered are how a nested blackboard is linked to the runner's, what an abort in the
// outer tree does to the nested one, and how missing or self-referring trees fail.
constexpr State R = State::Running;
constexpr State S = State::Success;
constexpr State F = State::Failure;

// Returns the key of the asset blackboard. A runner works on its own blackboard, so tests that
// want the live value look the key up there by name.
template <class K>
std::shared_ptr<K> AddKey(Blackboard& blackboard, const std::string& name) {
    auto key = std::make_shared<K>();
    key->Engine::Object::SetName(name);
    blackboard.AddKey(key);
    return key;
}

// Starts without keys or parent; the caller adds both as the case needs.
std::shared_ptr<Blackboard> MakeBlackboard(const std::string& name) {
    auto blackboard = std::make_shared<Blackboard>();
    blackboard->Engine::Object::SetName(name);
    return blackboard;
}

// Gives the tests access to run-time nodes by their number in the tree, which counts decorators
// too: a selector over a decorated task and a second task is numbered 0 for the selector, 1 for
// the decorator, 2 and 3 for the tasks.
class NestedTreeTest : public RunnerSceneTest {
protected:
    /// The run-time copy of the node numbered `order` in `tree`.
    template <class T>
    static T& Copy(BehaviourTree& tree, int order) {
        // Number 0 sits at index 1 of the node list, hence the + 1. A wrong number or type throws,
        // from at() or from the reference cast, so the test fails instead of reading another node.
        return dynamic_cast<T&>(*tree.GetNodes().at(static_cast<std::size_t>(order) + 1));
    }
};

// ---- sub-tree blackboards -------------------------------------------------------------------------

enum class Relation { Same, Child, Unrelated };

struct BlackboardCase {
    const char* name;
    Relation relation;
};

// Adds the parameter interface to an existing fixture. TestWithParam would bring in a second
// ::testing::Test base beside the one NestedTreeTest already has.
class SubTreeBlackboard : public NestedTreeTest, public ::testing::WithParamInterface<BlackboardCase> {};

// The three relations share one set-up and differ in which "Count" the nested task ends up
// writing. One frame makes it count once, so the key it is bound to reads 1 and any other "Count"
// stays at 0.
TEST_P(SubTreeBlackboard, LinksTheNestedBlackboardToTheRunnersAsTheAssetsAreRelated) {
    const Relation relation = GetParam().relation;
    auto outerBlackboard = MakeBlackboard("Agent");
    AddKey<IntKey>(*outerBlackboard, "Count");
    // For Relation::Same this stays the very same object, and the nested asset adds no keys.
    auto nestedBlackboard = outerBlackboard;
    if (relation != Relation::Same) {
        nestedBlackboard = MakeBlackboard("Nested");
        if (relation == Relation::Child) {
            // The child declares no "Count" of its own and inherits the outer one.
            nestedBlackboard->SetParent(outerBlackboard);
        } else {
            // Same name and type as the outer key but no parent link, so this case shows that
            // equal names alone connect nothing.
            AddKey<IntKey>(*nestedBlackboard, "Count");
        }
        AddKey<SelfKey>(*nestedBlackboard, "Self");
        AddKey<IntKey>(*nestedBlackboard, "Private");
    }
    // The nested task counts into "Count"; the outer one reads it after the nested tree ran.
    auto nestedTask = std::make_shared<KeyTask>();
    // The child case takes the key from the parent asset, where it is declared. The cast gives
    // null if the key is not an IntKey.
    nestedTask->counter = std::dynamic_pointer_cast<IntKey>(
        relation == Relation::Child ? (*outerBlackboard)["Count"] : (*nestedBlackboard)["Count"]);
    auto nestedAsset = TreeOf(nestedTask);
    nestedAsset->SetBlackboard(nestedBlackboard);
    nestedAsset->Engine::Object::SetName("Nested");
    auto subTree = std::make_shared<SubTree>();
    // The field is addressed by its name as a string, so this text has to change together with the
    // field.
    SetObjectField(*subTree, "sharedBehaviourTree", nestedAsset);
    auto asset = TreeOf(subTree);
    asset->SetBlackboard(outerBlackboard);

    BehaviourRunner& runner = AddRunner("Agent", asset);
    // Exactly one frame: a second one could count again and break the expected value of 1.
    Engine::Application::RunFrame(0.02f);
    SubTree& copy = Copy<SubTree>(*runner.GetBehaviourTree(), 0);
    ASSERT_TRUE(copy.GetSubTree());
    const std::shared_ptr<Blackboard>& nested = copy.GetBlackboard();
    std::shared_ptr<IntKey> runnerCount;
    // Asserted, not just expected, because runnerCount is dereferenced in every branch below.
    ASSERT_TRUE(runner.GetBlackboard()->TryGetKey("Count", runnerCount));
    // Read from the nested run-time copy, so it shows where the key reference of the asset task
    // was redirected to.
    const auto& boundCounter = Copy<KeyTask>(*copy.GetSubTree(), 0).counter;

    switch (relation) {
        case Relation::Same:
            EXPECT_EQ(nested, runner.GetBlackboard());
            EXPECT_EQ(boundCounter, runnerCount);
            EXPECT_EQ(runnerCount->GetValue(), 1) << "the runner sees the nested write at once";
            break;
        case Relation::Child: {
            EXPECT_NE(nested, runner.GetBlackboard());
            // The asset named the outer asset as parent; the copy has to point at the blackboard
            // of this runner instead, or inherited keys would be read from the asset.
            EXPECT_EQ(nested->GetParent(), runner.GetBlackboard()) << "inherited keys are the runner's";
            EXPECT_EQ(boundCounter, runnerCount);
            EXPECT_EQ(runnerCount->GetValue(), 1);
            std::shared_ptr<IntKey> privateKey;
            EXPECT_TRUE(nested->TryGetKey("Private", privateKey));
            // Inheritance goes one way: a key declared in the child does not appear in the parent.
            EXPECT_FALSE(runner.GetBlackboard()->Contains("Private", true));
            break;
        }
        case Relation::Unrelated: {
            EXPECT_EQ(nested->GetParent(), nullptr);
            EXPECT_NE(boundCounter, runnerCount);
            EXPECT_EQ(runnerCount->GetValue(), 0) << "the nested keys are private";
            EXPECT_EQ(boundCounter->GetValue(), 1);
            std::shared_ptr<SelfKey> self;
            ASSERT_TRUE(nested->TryGetKey("Self", self));
            // Although the blackboards are not linked, the nested "Self" still holds the transform
            // of the runner that executes the tree.
            EXPECT_EQ(self->GetValue().Get(), &runner.GetTransform());
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Relations, SubTreeBlackboard,
                         ::testing::Values(BlackboardCase{"SameAsset", Relation::Same},
                                           BlackboardCase{"ChildOfTheRunners", Relation::Child},
                                           BlackboardCase{"Unrelated", Relation::Unrelated}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NestedTreeTest, SubTreeWithoutAssetOrBlackboardIsClear) {
    auto empty = std::make_shared<SubTree>();
    EXPECT_EQ(empty->GetDescription(), "Sub tree: None");

    // A sub-tree asset without a blackboard under a runner that has one runs on the runner's.
    auto outerBlackboard = MakeBlackboard("Agent");
    AddKey<IntKey>(*outerBlackboard, "Count");
    auto nestedAsset = TreeOf(Task("N", {R}));
    nestedAsset->Engine::Object::SetName("Loose");
    auto subTree = std::make_shared<SubTree>();
    SetObjectField(*subTree, "sharedBehaviourTree", nestedAsset);
    // The empty sub-tree comes first and fails, so the selector goes on to the second one in the
    // same tick. The numbers are 0 for the selector, 1 for the empty sub-tree and 2 for "Loose".
    auto asset = TreeOf(Composite<SelectorNode>({empty, subTree}));
    asset->SetBlackboard(outerBlackboard);

    // Opened before the runner is added, so a warning is caught whether it comes from building the
    // tree or from its first frame.
    Engine::ScopedLogCapture log;
    BehaviourRunner& runner = AddRunner("Agent", asset);
    Engine::Application::RunFrame(0.02f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Sub tree \"Loose\" has no blackboard"));
    EXPECT_EQ(Copy<SubTree>(*runner.GetBehaviourTree(), 1).GetState(), F) << "no asset: fails every tick";
    SubTree& loose = Copy<SubTree>(*runner.GetBehaviourTree(), 2);
    EXPECT_EQ(loose.GetBlackboard(), runner.GetBlackboard());
    // The Running of the nested task "N" comes through as the state of the sub-tree node.
    EXPECT_EQ(loose.GetState(), R);
    EXPECT_EQ(loose.GetDescription(), "Sub tree: Loose");
}

// ---- nested trees as steps ------------------------------------------------------------------------

TEST_F(NestedTreeTest, OuterAbortLeavesTheNestedTreeWhereItStood) {
    auto blackboard = MakeBlackboard("Agent");
    auto seen = AddKey<IntKey>(*blackboard, "Seen");
    auto attack = Task("Attack", {F});
    auto observer = std::make_shared<IntObserver>();
    observer->key = seen;
    // The key starts at 0, for which the observer is false: the attack is blocked in the first
    // frame and the task after it runs. Once the key turns positive, this mode aborts that
    // lower-priority task.
    observer->SetObserverAbort(ObserverAbort::LowPriority);
    attack->AddDecorator(observer);
    auto nestedAsset = TreeOf(Task("Patrol", {R}));
    nestedAsset->SetBlackboard(blackboard);
    auto run = std::make_shared<RunBehaviourTask>();
    // With an argument GetRunBehaviourTree sets the tree to run; without one it returns it.
    run->GetRunBehaviourTree(nestedAsset);
    auto asset = TreeOf(Composite<SelectorNode>({attack, run}));
    asset->SetBlackboard(blackboard);

    BehaviourRunner& runner = AddRunner("Agent", asset);
    Engine::Application::RunFrame(0.02f);
    // The selector is 0, the observer 1, the attack 2 and this task 3.
    auto& runCopy = Copy<RunBehaviourTask>(*runner.GetBehaviourTree(), 3);
    auto& patrol = Copy<ScriptedTask>(*runCopy.GetRunBehaviourTree(), 0);
    ASSERT_EQ(patrol.entries, 1);
    EXPECT_EQ(runner.GetBehaviourTree()->GetCurrentNode(), &runCopy)
        << "the outer tree's current node is the task";
    EXPECT_EQ(runCopy.GetRunBehaviourTree()->GetCurrentNode(), &patrol);

    std::shared_ptr<IntKey> runnerSeen;
    ASSERT_TRUE(runner.GetBlackboard()->TryGetKey("Seen", runnerSeen));
    // Has to be the runner's key; `seen` belongs to the asset and the running observer does not
    // listen to it. The abort happens inside this call, so the checks follow without another
    // frame.
    runnerSeen->SetValue(1);
    EXPECT_EQ(runCopy.GetState(), State::Aborted);
    EXPECT_EQ(patrol.exits, 0) << "the abort does not reach into the nested tree";
    EXPECT_TRUE(patrol.IsStarted());

    // The attack fails at once, the selector resumes the task, the patrol continues.
    Engine::Application::RunFrame(0.02f);
    // This is the attack's first update, since the observer kept it from running in the first
    // frame.
    EXPECT_EQ(Copy<ScriptedTask>(*runner.GetBehaviourTree(), 2).updates, 1);
    // Still one entry: resuming the aborted task does not enter the patrol anew, which is why its
    // update count goes on to 2.
    EXPECT_EQ(patrol.entries, 1);
    EXPECT_EQ(patrol.updates, 2);
    EXPECT_EQ(patrol.starts, 0) << "nested nodes are not started by the runner";
}

TEST_F(NestedTreeTest, RunBehaviourGivesEachRunnerItsOwnNestedTreeAndRestartsIt) {
    auto nestedAsset = TreeOf(Task("Step", {S}));
    nestedAsset->Engine::Object::SetName("Step");
    auto run = std::make_shared<RunBehaviourTask>();
    run->GetRunBehaviourTree(nestedAsset);
    auto asset = TreeOf(run);
    EXPECT_EQ(run->GetDescription(), "Run Behaviour: Step");

    BehaviourRunner& one = AddRunner("One", asset);
    BehaviourRunner& two = AddRunner("Two", asset);
    Engine::Application::RunFrame(0.02f);
    // Each frame completes the whole tree because the step succeeds at once, so two frames make
    // two activations.
    Engine::Application::RunFrame(0.02f);
    auto& copyOne = Copy<RunBehaviourTask>(*one.GetBehaviourTree(), 0);
    auto& copyTwo = Copy<RunBehaviourTask>(*two.GetBehaviourTree(), 0);
    // Two runners sharing one nested tree would also share its states and counters. Neither may
    // run the asset itself.
    ASSERT_NE(copyOne.GetRunBehaviourTree(), copyTwo.GetRunBehaviourTree());
    ASSERT_NE(copyOne.GetRunBehaviourTree(), nestedAsset);
    EXPECT_EQ(one.GetBehaviourTree()->GetState(), S) << "the nested success is the task's";
    EXPECT_EQ(Copy<ScriptedTask>(*copyOne.GetRunBehaviourTree(), 0).entries, 2)
        << "re-entered each activation";
    EXPECT_EQ(Copy<ScriptedTask>(*copyTwo.GetRunBehaviourTree(), 0).entries, 2);
}

TEST_F(NestedTreeTest, RunBehaviourWithoutTreeOrRunningItselfFailsClearly) {
    Engine::ScopedLogCapture log;
    auto asset = TreeOf(std::make_shared<RunBehaviourTask>());
    BehaviourRunner& runner = AddRunner("Agent", asset);
    Engine::Application::RunFrame(0.02f);
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), F);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no behaviour tree; it fails every tick"));

    // A tree that runs itself would be copied without end.
    auto loop = std::make_shared<RunBehaviourTask>();
    auto looping = TreeOf(loop);
    // The expected error quotes this name.
    looping->Engine::Object::SetName("Loop");
    loop->GetRunBehaviourTree(looping);
    // Adding this runner and running a frame must both return, with the tree failing as an
    // ordinary result.
    BehaviourRunner& looper = AddRunner("Looper", looping);
    Engine::Application::RunFrame(0.02f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Run Behaviour \"Loop\" runs itself"));
    EXPECT_EQ(looper.GetBehaviourTree()->GetState(), F);
    loop->GetRunBehaviourTree(nullptr);  // the asset refers to itself: let it go
}

// ---- temporary nodes ------------------------------------------------------------------------------

TEST_F(NestedTreeTest, TemporaryNodesLogTheirMessagesAndReturnTheirState) {
    Engine::ScopedLogCapture log;
    auto task = std::make_shared<TempTask>();
    task->SetReturnState(R);
    // Neither the blank first message nor the empty last one shows up in the log; the spaces check
    // that blank counts as no message.
    task->SetMessages("  ", "Tick", "");
    auto service = std::make_shared<TempServiceNode>();
    service->SetMessages("In", "Beat", "Out");
    task->AddService(service);
    auto tree = TreeOf(task);
    // Without a runner or blackboard, which these nodes do not need.
    tree->Initialize(nullptr, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tree->OnUpdate(), R);
    std::vector<std::string> lines;
    for (const auto& entry : log.entries) lines.push_back(entry.message);
    // The service logs "In" once on entry and then "Beat" ahead of the task's "Tick" in each of
    // the three ticks, 1 + 3 * 2 = 7 lines. "Out" is absent because the task is still running. The
    // comparison is exact, so any additional log message fails it.
    EXPECT_EQ(lines, (std::vector<std::string>{"In", "Beat", "Tick", "Beat", "Tick", "Beat", "Tick"}));

    auto gate = std::make_shared<TempDecoratorNode>();
    // A decorator that returns Success instead of Running decides for its task: the task takes
    // that state and is never entered, in the second tick as in the first.
    gate->SetReturnState(S);
    auto guarded = Task("Guarded", {R});
    guarded->AddDecorator(gate);
    auto gated = TreeOf(guarded);
    gated->Initialize(nullptr, nullptr);
    EXPECT_EQ(gated->OnUpdate(), S);
    EXPECT_EQ(gated->OnUpdate(), S);
    EXPECT_EQ(guarded->entries, 0);
    EXPECT_EQ(guarded->GetState(), S);
    EXPECT_EQ(gate->GetDescription(), "Temporary decorator");
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
