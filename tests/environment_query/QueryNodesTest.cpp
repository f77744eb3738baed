// The query task and service: each runs a shared query for its own agent and writes the pick
// into a key.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "behaviour_tree/BehaviourTreeFile.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/present/DebugAgent.h"
#include "engine/present/DebugDraw.h"
#include "environment_query/EQDistanceTest.h"
#include "environment_query/EQSTester.h"
#include "environment_query/EnvironmentQuery.h"
#include "environment_query/RunEQSQueryTask.h"
#include "environment_query/RunEQSService.h"
#include "tests/environment_query/QueryTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::Vector3;
using EQS::EnvironmentQuery;
using EQS::RunEQSQueryTask;
using EQS::RunEQSService;

// A bare member without outer braces, meant to be joined into a tree's JSON text between its name
// and its root. The tests use Goal as the key written by the nodes and Home as the point distances
// are measured from.
constexpr const char* kBlackboard =
    R"("blackboard": {"type": "Blackboard", "name": "Scout", "keys": [
        {"type": "Vector3Key", "name": "Goal"}, {"type": "Vector3Key", "name": "Home"}]})";

class QueryNodesTest : public QueryTest {
protected:
    /// Points on the x axis, the farthest from `Home` (a key of each agent) scoring best.
    static std::shared_ptr<EnvironmentQuery> FarthestFromHome(std::vector<Vector3> points) {
        // Built in code so that the candidate points are known exactly. Its one test reads Home
        // from the blackboard of whichever agent is running the query, which is how a single
        // shared query can give different picks.
        auto query = std::make_shared<EnvironmentQuery>();
        query->SetName("Farthest");
        query->SetGenerator(std::make_shared<FixedPoints>(std::move(points)));
        auto distance = std::make_shared<EQS::EQDistanceTest>();
        distance->SetDistanceTo(EQS::TargetType::Key, "Home");
        query->AddTest(distance);
        return query;
    }
    // The task is loaded without a query; tests set one on the running node afterwards, and one of
    // them relies on its absence.
    static std::shared_ptr<BehaviourTree> TaskTree() {
        return Load(std::string(R"({"type": "BehaviourTree", "name": "Scout", )") + kBlackboard +
                    R"(, "root": {"type": "RunEQSQueryTask", "key": "Goal"}})");
    }
};

TEST_F(QueryNodesTest, TasksOfTwoAgentsShareOneQueryAndWriteTheirOwnPick) {
    const auto query = FarthestFromHome({{1.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}});
    const auto asset = TaskTree();
    BehaviourRunner& near = Run(asset, "Near");
    BehaviourRunner& far = Run(asset, "Far");
    // The query is set on each runner's own task, found through the runner, while both tasks point
    // to the same query object.
    for (BehaviourRunner* runner : {&near, &far}) NodeOf<RunEQSQueryTask>(*runner).SetEnvironmentQuery(query);
    // Near's Home stays at the origin, where (4, 0, 0) is farthest. From Far's Home at x = 10 the
    // distances are 9, 6 and 8, so (1, 0, 0) wins.
    KeyOf<Vector3Key>(far, "Home")->SetValue({10.0f, 0.0f, 0.0f});

    // One frame moves the whole scene, so Far has run too, although just Near's state is returned.
    EXPECT_EQ(Frame(near), State::Success);
    EXPECT_EQ(KeyOf<Vector3Key>(near, "Goal")->GetValue(), (Vector3{4.0f, 0.0f, 0.0f}));
    EXPECT_EQ(KeyOf<Vector3Key>(far, "Goal")->GetValue(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(far.GetBehaviourTree()->GetState(), State::Success);
    // The query keeps the blackboard and querier of its latest run. Far was started second and
    // runs second, so its values are the ones left.
    EXPECT_EQ(query->GetBlackboard(), far.GetBlackboard()) << "the last run's agent";
    EXPECT_EQ(query->GetQuerier(), &far.GetTransform());
    EXPECT_EQ(RunEQSQueryTask::GetDebuger(), &NodeOf<RunEQSQueryTask>(far));
    EXPECT_EQ(NodeOf<RunEQSQueryTask>(far).GetDescription(), "Run EQS Query: Farthest");
    EXPECT_EQ(RunEQSQueryTask().GetDescription(), "Run EQS Query: None");
}

TEST_F(QueryNodesTest, ATaskWhoseQueryFindsNothingFailsAndLeavesTheKey) {
    BehaviourRunner& runner = Run(TaskTree());
    auto goal = KeyOf<Vector3Key>(runner, "Goal");
    // An unusual value that no query could produce here, so that a write by a failing task would
    // show.
    goal->SetValue({7.0f, 7.0f, 7.0f});
    EXPECT_EQ(Frame(runner), State::Failure) << "no query";
    // The second failure has another cause: the task now has a query, but the generator gives it
    // no points to choose from. The tree starts again on the next frame after failing, so the same
    // runner can be used.
    NodeOf<RunEQSQueryTask>(runner).SetEnvironmentQuery(FarthestFromHome({}));
    EXPECT_EQ(Frame(runner), State::Failure) << "no item";
    EXPECT_EQ(goal->GetValue(), (Vector3{7.0f, 7.0f, 7.0f}));
}

TEST_F(QueryNodesTest, TheServiceRequeriesOnItsIntervalWhileItsBranchRuns) {
    const auto query = FarthestFromHome({{1.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}});
    // The wait of 100 seconds keeps the branch alive for the whole test, and a deviation of 0
    // makes the interval exactly one second, so the gaps between runs can be checked.
    BehaviourRunner& runner =
        Run(Load(std::string(R"({"type": "BehaviourTree", "name": "Scout", )") + kBlackboard +
                 R"(, "root": {"type": "WaitTask", "waitTime": {"value": 100},
                                           "services": [{"type": "RunEQSService", "key": "Goal", "interval": 1,
                                                         "randomDeviation": 0}]}})"));
    auto& service = NodeOf<RunEQSService>(runner);
    EXPECT_EQ(service.GetDescription(), "Tick every 1s\nRun EQS: None");
    for (int i = 0; i < 4; ++i) Frame(runner);  // without a query: nothing, and no failure
    EXPECT_EQ(runner.GetBehaviourTree()->GetState(), State::Running);

    service.SetEnvironmentQuery(query);
    std::vector<float> runs;
    // Notes the engine time whenever the query publishes its items, so the times of the runs are
    // measured from the query's side without relying on the service.
    query->OnItemsUpdate().Subscribe(
        [&runs](const std::vector<EQS::EQItem>&) { runs.push_back(Engine::Time::GetTime()); });
    auto goal = KeyOf<Vector3Key>(runner, "Goal");
    for (int i = 0; i < 5; ++i) Frame(runner);
    EXPECT_EQ(goal->GetValue(), (Vector3{4.0f, 0.0f, 0.0f}));
    // From x = 3 the distances are 2 and 1, so the pick changes, but the key can't show it until
    // the service queries again.
    KeyOf<Vector3Key>(runner, "Home")->SetValue({3.0f, 0.0f, 0.0f});  // now (1, 0, 0) is farther
    for (int i = 0; i < 12; ++i) Frame(runner);
    EXPECT_EQ(goal->GetValue(), (Vector3{1.0f, 0.0f, 0.0f}));
    // Four runs give at least three gaps; with fewer than two the loop below would pass without
    // checking anything.
    ASSERT_GE(runs.size(), 4u);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_GE(runs[i] - runs[i - 1], 1.0f) << "run " << i;
        // A service can act just once a frame, so a run may come up to one frame after its second
        // has passed, but not before.
        EXPECT_LE(runs[i] - runs[i - 1], 1.0f + kFrame) << "run " << i;
    }
    EXPECT_EQ(service.GetDescription(), "Tick every 1s\nRun EQS: Farthest");
}

TEST_F(QueryNodesTest, TheTesterDrawsTheLastRunOfTheLastEnteredTask) {
    const auto query = FarthestFromHome({{1.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}});
    BehaviourRunner& runner = Run(TaskTree());
    NodeOf<RunEQSQueryTask>(runner).SetEnvironmentQuery(query);
    Engine::GameObject& view = Engine::SceneManager::GetActiveScene().CreateGameObject("Debug View");
    // The tester is given no query or agent. It finds what to draw through the last entered task,
    // so the view can be a separate object.
    view.AddComponent<EQS::EQSTester>().SetShowScore(true);
    Frame(runner);  // the task runs, then the view draws in the same frame's late update
    const auto& lines = Engine::DebugDraw::GetLastFrameLines();
    // Two crosses, two score posts, the pick's ring of 12 segments and the line to it.
    ASSERT_EQ(lines.size(), 2u * 2u + 2u + 12u + 1u);
    EXPECT_EQ(lines[0].color, EQS::ItemColor(query->GetItems()[0]));
    EXPECT_EQ(lines[0].color, Engine::Color(1.0f, 0.0f, 0.19f)) << "the worse item: red";
    EXPECT_EQ(lines[3].color, Engine::Color(0.0f, 1.0f, 0.19f)) << "the best: green";
    EXPECT_EQ(lines.back().to, (Vector3{4.0f, 0.0f, 0.0f})) << "querier to pick";
}

TEST_F(QueryNodesTest, WithAnAgentPickedItsOwnRunIsDrawnThoughOthersShareTheQuery) {
    // Both agents run one query each frame, Far after Near; each picks the end of the line away
    // from its own home, so the last run (Far's) is not Near's.
    const auto query = FarthestFromHome({{-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}});
    const auto asset = TaskTree();
    BehaviourRunner& near = Run(asset, "Near");
    BehaviourRunner& far = Run(asset, "Far");
    for (BehaviourRunner* runner : {&near, &far}) NodeOf<RunEQSQueryTask>(*runner).SetEnvironmentQuery(query);
    // From -1 the distances are 3 and 5, so Near picks x = 4; from 1 they are 5 and 3, so Far
    // picks x = -4.
    KeyOf<Vector3Key>(near, "Home")->SetValue({-1.0f, 0.0f, 0.0f});
    KeyOf<Vector3Key>(far, "Home")->SetValue({1.0f, 0.0f, 0.0f});
    // Moving Far away from Near gives the two runs different starting points, so the line to the
    // pick also tells whose run was drawn.
    far.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    // A reference taken once and read again after each frame, so it has to show the newest lines;
    // a copy made here would stay as it was.
    const auto& lines = Engine::DebugDraw::GetLastFrameLines();

    // No tester in the level: the picked agent's run is drawn all the same. Two crosses, the pick's
    // ring of 12 segments and the line to it from the agent.
    constexpr std::size_t kRunLines = 2u * 2u + 12u + 1u;
    // Near is the telling case: the shared query has been run again by Far by the time of drawing,
    // so Near's result must have been kept apart from it.
    for (BehaviourRunner* picked : {&far, &near}) {
        Engine::DebugAgent::Set(&picked->GetGameObject());
        Frame(near);
        ASSERT_EQ(lines.size(), kRunLines) << picked->GetGameObject().GetName();
        EXPECT_EQ(lines.back().from, picked->GetTransform().GetPosition());
        EXPECT_EQ(lines.back().to, KeyOf<Vector3Key>(*picked, "Goal")->GetValue());
    }
    EXPECT_EQ(query->GetQuerier(), &far.GetTransform()) << "Far ran the query last";

    // A tester shows the picked agent with its own settings (score posts), and the run is drawn once.
    Engine::SceneManager::GetActiveScene()
        .CreateGameObject("Debug View")
        .AddComponent<EQS::EQSTester>()
        .SetShowScore(true);
    Frame(near);
    // The two extra lines are the score posts. If the tester and the picked agent's own drawing
    // both showed the run, the count would be about double.
    EXPECT_EQ(lines.size(), kRunLines + 2u);
    EXPECT_EQ(lines.back().to, (Vector3{4.0f, 0.0f, 0.0f})) << "Near's pick, far from its home";
    // The picked agent is static state pointing at an object of this test's scene, so it is
    // cleared before the scene goes away.
    Engine::DebugAgent::Set(nullptr);
}

TEST_F(QueryNodesTest, QueryNodesSurviveSavingAndReloadingWithTheirQueryByPath) {
    // The task and the service name different query files and carry settings of their own, so a
    // mix-up between the two nodes would show in the comparison.
    const std::string text = std::string(R"({"type": "BehaviourTree", "name": "Scout", )") + kBlackboard +
                             R"(, "root": {"type": "SequencerNode", "children": [
        {"type": "RunEQSQueryTask", "key": "Goal", "environmentQuery": "Queries/Wander.query.json",
         "sampling": 0.25},
        {"type": "WaitTask", "waitTime": {"value": 1},
         "services": [{"type": "RunEQSService", "key": "Home", "environmentQuery": "Queries/Cover.query.json",
                       "sampling": 0.5, "interval": 2}]}]}})";
    auto tree = Load(text);
    const nlohmann::ordered_json saved = SaveBehaviourTree(*tree);
    // Saving, loading and saving again must give the same document. Both sides are ordered JSON,
    // so the order of members counts as well.
    EXPECT_EQ(SaveBehaviourTree(*LoadBehaviourTreeFromText(saved.dump(), "saved.tree.json")), saved);
    // Compared with the handwritten text as plain JSON, where member order doesn't matter.
    // Equality also means that saving adds no members the text left out and writes each query as
    // its path, not its contents.
    EXPECT_EQ(nlohmann::json::parse(saved.dump())["root"],
              nlohmann::json::parse(nlohmann::json::parse(text)["root"].dump()));
    BehaviourRunner& runner = Run(tree);
    EXPECT_EQ(NodeOf<RunEQSQueryTask>(runner).GetDescription(), "Run EQS Query: Wander");
    // Compares pointers: loading the path again must return the very object the task holds, not an
    // equal copy.
    EXPECT_EQ(NodeOf<RunEQSQueryTask>(runner).GetEnvironmentQuery(),
              Engine::AssetDatabase::Load("Queries/Wander.query.json"))
        << "one query asset, shared";
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
