// The debug tasks: console lines and debug lines.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/present/DebugDraw.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "nodes/debug/DebugLogTask.h"
#include "tests/nodes/NodeTestSupport.h"
#include "tests/support/CaseNames.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Nodes::DebugLogTask;

// `task` becomes the root itself, with nothing around it, so the tree's state is the task's own.
// Leaving out `keys` gives an empty but valid array. The name "Sentry" returns in the line
// expected from DebugTask.
std::string TreeText(const std::string& task, const std::string& keys = "") {
    return R"({"type": "BehaviourTree", "name": "Sentry",
               "blackboard": {"type": "Blackboard", "keys": [)" +
           keys + R"(]}, "root": )" + task + "}";
}

class DebugTasksTest : public NodeTest {};

// `fields` is the rest of the task's JSON object after its type, without the closing brace; `line`
// is the complete expected message, not a part of it.
struct LogCase {
    const char* fields;
    Engine::LogLevel level;
    const char* line;
};

class DebugLogTaskTest : public NodeTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(DebugLogTaskTest, WritesTheKeysValueAtTheChosenLevel) {
    BehaviourRunner& runner =
        Run(Load(TreeText(std::string(R"({"type": "DebugLogTask", )") + GetParam().fields + "}")));
    // Opened after loading, so only what the tick writes is counted, and it must be exactly one
    // entry.
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(Frame(runner), State::Success);
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].level, GetParam().level);
    EXPECT_EQ(capture.entries[0].message, GetParam().line);
}

// The rows cover both the level and how a value becomes text: a string as it stands, an integer in
// plain digits, a vector with two decimals per component. The last two rows leave out `logLevel`
// and so show that Info is the default.
INSTANTIATE_TEST_SUITE_P(
    Levels, DebugLogTaskTest,
    ::testing::Values(
        LogCase{R"("logLevel": "Error", "message": {"type": "StringKey", "value": "out of ammo"})",
                Engine::LogLevel::Error, "out of ammo"},
        LogCase{R"("logLevel": "Warning", "message": {"type": "IntKey", "value": 3})",
                Engine::LogLevel::Warning, "3"},
        LogCase{R"("message": {"type": "Vector3Key", "value": [1, 2, 3]})", Engine::LogLevel::Info,
                "(1.00, 2.00, 3.00)"},
        // A text key holding none logs the generic text of none.
        LogCase{R"("message": {"type": "StringKey"})", Engine::LogLevel::Info, "Null"}),
    ::CaseNames::NamedBy([](const LogCase& c) { return c.fields; }));

TEST_F(DebugTasksTest, DebugLogLogsTheCurrentValueOfABlackboardKey) {
    // A plain string as `message` names a blackboard key, whereas the object form in the cases
    // above carries its own constant.
    BehaviourRunner& runner = Run(Load(TreeText(R"({"type": "DebugLogTask", "message": "Health"})",
                                                R"({"type": "FloatKey", "name": "Health"})")));
    Engine::ScopedLogCapture capture;
    // The tree finishes within one frame and starts anew in the next, and the task reads the key
    // on each run. The two frames therefore log 12.5 and 7, the latter without decimals.
    KeyOf<FloatKey>(runner, "Health")->SetValue(12.5f);
    (void)Frame(runner);
    KeyOf<FloatKey>(runner, "Health")->SetValue(7.0f);
    (void)Frame(runner);
    ASSERT_EQ(capture.entries.size(), 2u);
    EXPECT_EQ(capture.entries[0].message, "12.5");
    EXPECT_EQ(capture.entries[1].message, "7");
}

TEST_F(DebugTasksTest, DebugLogWithoutMessageFailsSilently) {
    BehaviourRunner& runner = Run(Load(TreeText(R"({"type": "DebugLogTask", "logLevel": "Error"})")));
    Engine::ScopedLogCapture capture;
    // With no message there is nothing to write, so the task fails. The level Error in the JSON
    // does not turn that failure into a log line.
    EXPECT_EQ(Frame(runner), State::Failure);
    EXPECT_TRUE(capture.entries.empty());
}

TEST_F(DebugTasksTest, DebugLogWithAnUnknownLevelLogsNothingAndSucceeds) {
    BehaviourRunner& runner =
        Run(Load(TreeText(R"({"type": "DebugLogTask", "message": {"type": "IntKey"}})")));
    // The cast puts a number into the enum that is none of its levels. It is set on the runner's
    // own node after loading, since the JSON gives levels by name.
    NodeOf<DebugLogTask>(runner).SetLogLevel(static_cast<DebugLogTask::LogLevel>(7));
    Engine::ScopedLogCapture capture;
    // Unlike the case without a message, the message is there, so the task succeeds even though no
    // level takes the line.
    EXPECT_EQ(Frame(runner), State::Success);
    EXPECT_TRUE(capture.entries.empty());
}

TEST_F(DebugTasksTest, DeprecatedDebugTaskPrefixesTheTreeName) {
    // `text` is literal text, not the name of a key. The line goes out at Info with the tree's
    // name and a colon in front.
    BehaviourRunner& runner = Run(Load(TreeText(R"({"type": "DebugTask", "text": "on patrol"})")));
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(Frame(runner), State::Success);
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(capture.entries[0].message, "Sentry: on patrol");
}

TEST_F(DebugTasksTest, DrawLineAndRayRecordTheFramesDebugLines) {
    auto& target = Engine::SceneManager::GetActiveScene().CreateGameObject("Target");
    target.GetTransform().SetPosition({4.0f, 0.0f, 2.0f});
    // The sequencer runs both tasks in a single frame, provided the first one succeeds, so both
    // lines land in the same frame's list in child order. The line task takes two end points, the
    // ray task a start and a direction.
    BehaviourRunner& runner = Run(Load(TreeText(R"({"type": "SequencerNode", "children": [
            {"type": "DebugDrawLineTask", "from": "Self", "to": "Target", "color": [1, 0, 0, 1]},
            {"type": "DebugDrawRayTask", "from": {"type": "Vector3Key", "value": [0, 1, 0]},
             "direction": {"value": [0, 0, 3]}}]})",
                                                R"({"type": "SelfKey", "name": "Self"},
                                                   {"type": "TransformKey", "name": "Target"})")));
    // "Self" stands for the runner's own transform, so moving it before the frame sets where the
    // first line starts.
    runner.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    KeyOf<TransformKey>(runner, "Target")->SetValue(Engine::Handle<Engine::Transform>(target.GetTransform()));

    EXPECT_EQ(Frame(runner), State::Success);
    const auto& lines = Engine::DebugDraw::GetLastFrameLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, Engine::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(lines[0].to, Engine::Vector3(4.0f, 0.0f, 2.0f));
    EXPECT_EQ(lines[0].color, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(lines[1].from, Engine::Vector3(0.0f, 1.0f, 0.0f));
    // The end of a ray is its start plus its direction: (0, 1, 0) + (0, 0, 3) = (0, 1, 3). The
    // direction keeps its length of 3 and is not brought to unit length.
    EXPECT_EQ(lines[1].to, Engine::Vector3(0.0f, 1.0f, 3.0f));
    // The ray task names no colour and falls back to white.
    EXPECT_EQ(lines[1].color, Engine::Color::White());
    EXPECT_TRUE(lines[0].frameOnly && lines[1].frameOnly);
}

TEST_F(DebugTasksTest, DrawTasksWithoutTheirKeysFailAndDrawNothing) {
    // Each task has its `from` but lacks the second key, `to` for the line and `direction` for the
    // ray, so it is the missing key that makes it fail.
    for (const char* task : {R"({"type": "DebugDrawLineTask", "from": {"type": "Vector3Key"}})",
                             R"({"type": "DebugDrawRayTask", "from": {"type": "Vector3Key"}})"}) {
        BehaviourRunner& runner = Run(Load(TreeText(task)));
        EXPECT_EQ(Frame(runner), State::Failure) << task;
        EXPECT_TRUE(Engine::DebugDraw::GetLastFrameLines().empty()) << task;
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
