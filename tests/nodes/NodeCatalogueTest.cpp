// The node library as tree files see it: every node type by class name, with its descriptor,
// and its fields surviving a save and a reload.

#include <gtest/gtest.h>

#include <string>

#include "behaviour_tree/BehaviourTreeFile.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "engine/core/Type.h"
#include "environment_query/EnvironmentQueryTypes.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

class TaskAndDecoratorCatalogueTest : public NodeTest {
protected:
    void SetUp() override {
        NodeTest::SetUp();
        EQS::RegisterEnvironmentQueryTypes();
    }
};

TEST_F(TaskAndDecoratorCatalogueTest, EveryNodeTypeIsListedUnderItsMenuPath) {
    struct Entry {
        const char* type;
        const char* name;
        const char* path;
        bool hidden;
    };
    const Entry entries[] = {
        {"FinishWithResultTask", "Finish With Result", "Tasks/Common/Finish with Result", false},
        {"SetKeyTask", "Set Key", "Tasks/Common/Set Key", false},
        {"WaitTask", "Wait", "Tasks/Common/Wait", false},
        {"WaitBlackboardTimeTask", "Wait Blackboard Time", "Tasks/Common/Wait Blackboard Time", false},
        {"DebugLogTask", "Debug Log", "Tasks/Debug/Debug Log", false},
        {"DebugDrawLineTask", "Debug Draw Line", "Tasks/Debug/Draw Line", false},
        {"DebugDrawRayTask", "Debug Draw Ray", "Tasks/Debug/Draw Ray", false},
        {"SendMessageTask", "Send Message", "Tasks/Engine/Send Message", false},
        {"DebugTask", "Debug", "Tasks/Engine/Debug", true},
        {"FindTransformTask", "Find Transform", "Tasks/Engine/Find Transform", true},
        {"BlackboardConditionDecorator", "Blackboard Condition", "Blackboard Condition", false},
        {"CompareBlackboardKeysDecorator", "Compare Blackboard Keys", "Compare Blackboard Keys", false},
        {"ConeCheckDecorator", "Cone Check", "Cone Check", false},
        {"IsAtLocationDecorator", "Is At Location", "Is At Location", false},
        {"NavMeshHasPathDecorator", "Has Path (NavMesh)", "Has Path (NavMesh)", false},
        {"ObjectTagConditionDecorator", "Object Tag Condition", "Object Tag Condition", false},
        {"PlayerPrefsHasKeyDecorator", "Player Prefs Has Key", "Player Prefs/Has Key", false},
        {"ConditionalLoopDecorator", "Conditional Loop", "Conditional Loop", false},
        {"InverterDecorator", "Inverter", "Inverter", false},
        {"LoopDecorator", "Loop", "Loop", false},
        {"OneTimeExecutionDecorator", "One Time Execution", "One Time Execution", false},
        {"SucceederDecorator", "Succeeder", "Succeeder", false},
        {"TimeLimitDecorator", "Time Limit", "Time Limit", false},
        {"DebugService", "Debug", "Debug", false},
        {"DetectionSignalTask", "Detection Signal", "Tasks/Perception System/Detection Signal", false},
        {"RunEQSQueryTask", "Run EQS Query", "Tasks/EQS/Run EQS Query", false},
        {"RunEQSService", "Run EQS", "Run EQS", false},
    };
    for (const Entry& entry : entries) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(entry.type);
        ASSERT_NE(type, nullptr) << entry.type;
        EXPECT_TRUE(type->CanCreate()) << entry.type;
        const NodeContentAttribute* content = GetNodeContent(*type);
        ASSERT_NE(content, nullptr) << entry.type;
        EXPECT_EQ(content->name, entry.name) << entry.type;
        EXPECT_EQ(content->path, entry.path) << entry.type;
        EXPECT_EQ(content->Hide, entry.hidden) << entry.type;
    }
}

TEST_F(TaskAndDecoratorCatalogueTest, FieldsAwayFromTheirDefaultsSurviveSavingAndReloading) {
    // Named by path, as game trees name their blackboard; the other values are local constants.
    const char* const text = R"({"type": "BehaviourTree", "name": "Everything",
        "blackboard": "Blackboards/Enemy.blackboard.json",
        "root": {"type": "SequencerNode", "children": [
            {"type": "WaitTask", "waitTime": {"value": 1.5}, "randomDeviation": {"value": 0.5},
             "decorators": [
                {"type": "BlackboardConditionDecorator", "key": "PlayerPos", "observerAbort": "Both",
                 "notifyObserver": "OnValueChange",
                 "keyQuery": {"type": "TransformQuery", "comparer": "IsNotSet"}},
                {"type": "CompareBlackboardKeysDecorator", "keyA": "PlayerPos", "keyB": "MovePointsRandome",
                 "compareOperator": "IsNotEqualTo"},
                {"type": "ConeCheckDecorator", "coneOrigin": "Self", "coneDirection": "Self",
                 "observed": "PlayerPos", "coneHalfAngle": 30, "inverseCondition": true},
                {"type": "IsAtLocationDecorator", "key": "MovePointsRandome",
                 "acceptableRadius": {"value": 2},
                 "waitUntilTrue": true},
                {"type": "NavMeshHasPathDecorator", "sourcePosition": "Self", "targetPosition": "PlayerPos",
                 "inverseCondition": true},
                {"type": "ObjectTagConditionDecorator", "objectToCheck": "PlayerPos",
                 "tags": ["Enemy", "Door"]},
                {"type": "PlayerPrefsHasKeyDecorator", "key": {"value": "Coins"}},
                {"type": "ConditionalLoopDecorator", "key": "Is_Death", "finishState": "Success",
                 "keyQuery": {"type": "BoolQuery", "comparer": true}},
                {"type": "InverterDecorator"},
                {"type": "LoopDecorator", "loopType": "RandomCount", "numLoops": 4,
                 "rangeLoops": {"x": 1, "y": 6}, "infiniteLoopTimeoutTime": 3, "finishState": "Success",
                 "untilType": "UntilFailure"},
                {"type": "OneTimeExecutionDecorator", "completedStateType": "Custom",
                 "stateOnCompleted": "Failure"},
                {"type": "SucceederDecorator"},
                {"type": "TimeLimitDecorator", "timeLimit": {"value": 4}}],
             "services": [{"type": "DebugService", "text": "waiting", "interval": 2,
                           "callTickOnEntry": true}]},
            {"type": "WaitBlackboardTimeTask", "key": {"type": "IntKey", "value": 2}},
            {"type": "FinishWithResultTask", "result": "Failure"},
            {"type": "SetKeyTask", "blackboardKey": "Is_Death",
             "keyReceiver": {"type": "BoolReceiver", "value": true}},
            {"type": "DebugLogTask", "logLevel": "Warning", "message": {"type": "StringKey", "value": "hi"}},
            {"type": "DebugDrawLineTask", "from": "Self", "to": "PlayerPos", "color": [0, 1, 0, 1]},
            {"type": "DebugDrawRayTask", "from": "Self", "direction": {"value": [0, 0, 2]},
             "color": [1, 0, 0, 0.5]},
            {"type": "SendMessageTask", "receiver": "PlayerPos", "methodName": "InputShoot",
             "valueKey": {"type": "FloatKey", "value": 2.5}},
            {"type": "DebugTask", "text": "old"},
            {"type": "FindTransformTask", "key": "MovePointsRandome", "objectName": "Door"},
            {"type": "DetectionSignalTask", "signalType": "Neutral", "detectionTime": 2, "lossTime": 0.5,
             "lookTarget": "PlayerPos"}]}})";

    auto tree = Load(text);
    const nlohmann::ordered_json saved = SaveBehaviourTree(*tree);
    auto reloaded = LoadBehaviourTreeFromText(saved.dump(), "saved.tree.json");
    EXPECT_EQ(SaveBehaviourTree(*reloaded), saved);
    // The structure and the fields are all there, not only what both saves agree on.
    EXPECT_EQ(nlohmann::json::parse(saved.dump())["root"],
              nlohmann::json::parse(nlohmann::json::parse(text)["root"].dump()));
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
