// The node library as tree files see it: every node type by class name, with its descriptor,
// and its fields surviving a save and a reload.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "behaviour_tree/BehaviourTreeFile.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "engine/core/Type.h"
#include "environment_query/EnvironmentQueryTypes.h"
#include "engine/navigation/NavMeshAgent.h"
#include "nodes/NodeRegistration.h"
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
        {"MoveTowardsTask", "Move Towards", "Tasks/Movement/Move Towards", false},
        {"WayPointTask", "Way Point", "Tasks/Movement/Way Point", false},
        {"MoveToTask", "Move To", "Tasks/Nav Mesh/Move To", false},
        {"RandomPositionTask", "Random Position", "Tasks/Nav Mesh/Random Position", false},
        {"SetSpeedTask", "Set Speed", "Tasks/Nav Mesh/Set Speed", false},
        {"RayCastTask", "Ray Cast", "Tasks/Physics/Ray Cast", false},
        {"SphereCastTask", "Sphere Cast", "Tasks/Physics/Sphere Cast", false},
        {"BoxCastTask", "Box Cast", "Tasks/Physics/Box Cast", false},
        {"CapsuleCastTask", "Capsule Cast", "Tasks/Physics/Capsule Cast", false},
        {"LineCastTask", "Line Cast", "Tasks/Physics/Line Cast", false},
        {"RayCast2DTask", "Ray Cast 2D", "Tasks/Physics 2D/Ray Cast 2D", false},
        {"SphereCast2DTask", "Sphere Cast 2D", "Tasks/Physics 2D/Sphere Cast 2D", false},
        {"BoxCast2DTask", "Box Cast 2D", "Tasks/Physics 2D/Box Cast 2D", false},
        {"CapsuleCast2DTask", "Capsule Cast 2D", "Tasks/Physics 2D/Capsule Cast 2D", false},
        {"LineCast2DTask", "Line Cast 2D", "Tasks/Physics 2D/Line Cast 2D", false},
        {"PPDeleteAllTask", "Player Prefs Delete All", "Tasks/Player Prefs/Delete All", false},
        {"PPDeleteKeyTask", "Player Prefs Delete Key", "Tasks/Player Prefs/Delete Key", false},
        {"PPGetFloatTask", "Player Prefs Get Float", "Tasks/Player Prefs/Get Float", false},
        {"PPGetIntTask", "Player Prefs Get Int", "Tasks/Player Prefs/Get Int", false},
        {"PPGetStringTask", "Player Prefs Get String", "Tasks/Player Prefs/Get String", false},
        {"PPSetFloatTask", "Player Prefs Set Float", "Tasks/Player Prefs/Set Float", false},
        {"PPSetIntTask", "Player Prefs Set Int", "Tasks/Player Prefs/Set Int", false},
        {"PPSetStringTask", "Player Prefs Set String", "Tasks/Player Prefs/Set String", false},
        {"AddExplosionForceTask", "Add Explosion Force", "Tasks/Rigidbody/Add Explosion Force", false},
        {"AddForceAtPositionTask", "Add Force At Position", "Tasks/Rigidbody/Add Force At Position", false},
        {"AddForceTask", "Add Force", "Tasks/Rigidbody/Add Force", false},
        {"AddRelativeForceTask", "Add Relative Force", "Tasks/Rigidbody/Add Relative Force", false},
        {"AddRelativeTorqueTask", "Add Relative Torque", "Tasks/Rigidbody/Add Relative Torque", false},
        {"AddTorqueTask", "Add Torque", "Tasks/Rigidbody/Add Torque", false},
        {"MovePositionTask", "Move Position", "Tasks/Rigidbody/Move Position", false},
        {"MoveRotationTask", "Move Rotation", "Tasks/Rigidbody/Move Rotation", false},
        {"SleepTask", "Sleep", "Tasks/Rigidbody/Sleep", false},
        {"WakeUpTask", "Wake Up", "Tasks/Rigidbody/Wake Up", false},
        {"AddForce2DTask", "Add Force 2D", "Tasks/Rigidbody 2D/Add Force 2D", false},
        {"AddForceAtPosition2DTask", "Add Force At Position 2D", "Tasks/Rigidbody 2D/Add Force At Position 2D", false},
        {"AddRelativeForce2DTask", "Add Relative Force 2D", "Tasks/Rigidbody 2D/Add Relative Force 2D", false},
        {"AddTorque2DTask", "Add Torque 2D", "Tasks/Rigidbody 2D/Add Torque 2D", false},
        {"MovePosition2DTask", "Move Position 2D", "Tasks/Rigidbody 2D/Move Position 2D", false},
        {"MoveRotation2DTask", "Move Rotation 2D", "Tasks/Rigidbody 2D/Move Rotation 2D", false},
        {"Sleep2DTask", "Sleep 2D", "Tasks/Rigidbody 2D/Sleep 2D", false},
        {"WakeUp2DTask", "Wake Up 2D", "Tasks/Rigidbody 2D/Wake Up 2D", false},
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

TEST_F(TaskAndDecoratorCatalogueTest, AgentDrivingTasksDeclareTheAgentAndRoutesTheirMenu) {
    for (const char* type : {"MoveToTask", "SetSpeedTask"}) {
        const auto* required = Engine::TypeRegistry::Find(type)->GetAttribute<Nodes::RequiredComponentsAttribute>();
        ASSERT_NE(required, nullptr) << type;
        EXPECT_EQ(required->types, std::vector<const Engine::TypeInfo*>{&Engine::NavMeshAgent::StaticType()});
    }
    EXPECT_EQ(Engine::TypeRegistry::Find("RandomPositionTask")->GetAttribute<Nodes::RequiredComponentsAttribute>(),
              nullptr);
    for (const auto& [type, path] : {std::pair{"AIWay", "Valmora/Ostrel/Ways/AI Way"},
                                     std::pair{"AIWayPoint", "Valmora/Ostrel/Ways/AI Way Point"}}) {
        const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type);
        ASSERT_NE(info, nullptr) << type;
        ASSERT_NE(info->GetAttribute<Nodes::ComponentMenuAttribute>(), nullptr) << type;
        EXPECT_EQ(info->GetAttribute<Nodes::ComponentMenuAttribute>()->path, path);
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
            {"type": "MoveTowardsTask", "key": "PlayerPos", "movementSpeed": {"value": 4}, "acceptableRadius": 0.5,
             "lookAtTarget": true, "rotationSpeed": 180, "trackMovingGoal": false},
            {"type": "WayPointTask", "key": "MovePointsRandome", "wayName": "Patrol", "selectionType": "PingPong",
             "startNearestPoint": false, "lastIndex": {"value": 2}},
            {"type": "MoveToTask", "key": "MovePointsRandome", "acceptableRadius": 1, "includeAgentRadius": false,
             "includeGoalRadius": false, "allowPartialPath": true, "trackMovingGoal": false,
             "goLastPointOnLost": false},
            {"type": "RandomPositionTask", "key": {"value": [1, 2, 3]}, "origin": "Self", "radius": {"value": 6}},
            {"type": "SetSpeedTask", "speed": 4.5},
            {"type": "PPDeleteAllTask"},
            {"type": "PPDeleteKeyTask", "key": {"value": "Coins"}},
            {"type": "PPSetIntTask", "value": {"value": 3}, "key": {"value": "Level"}},
            {"type": "PPSetStringTask", "value": {"value": "Pistol"}, "key": {"value": "Weapon"}},
            {"type": "AddExplosionForceTask", "explosionForce": {"value": 10}, "explosionPosition": {"value": [1, 2, 3]},
             "explosionRadius": {"value": 5}, "upwardsModifier": 0.5, "mode": "VelocityChange", "target": "PlayerPos"},
            {"type": "AddTorqueTask", "torque": [0, 5, 0], "mode": "Acceleration", "target": "Self"},
            {"type": "MoveRotationTask", "rotation": {"value": [0, 0, 0, 1]}, "target": "Self"},
            {"type": "AddForceAtPosition2DTask", "force": {"value": [1, 2]}, "position": {"value": [3, 4]},
             "mode": "Impulse", "target": "PlayerPos"},
            {"type": "MoveRotation2DTask", "rotation": {"value": 90}, "target": "Self"},
            {"type": "WakeUp2DTask", "target": "Self"},
            {"type": "SphereCastTask", "radius": 0.5, "origin": "Self", "direction": "PlayerPos", "maxDistance": 20,
             "cullingLayer": 256, "queryTriggerInteraction": "Ignore", "message": "Hit", "arg": "Is_Death"},
            {"type": "CapsuleCastTask", "point1": {"value": [0, 0, 0]}, "point2": {"value": [0, 1, 0]},
             "direction": {"value": [0, 0, 1]}, "radius": 0.4, "maxDistance": 8, "cullingLayer": -1,
             "queryTriggerInteraction": "Collide", "message": "Hit"},
            {"type": "LineCastTask", "start": "Self", "end": "PlayerPos", "cullingLayer": 1, "message": "Seen"},
            {"type": "CapsuleCast2DTask", "size": [0.5, 2], "capsuleDirection2D": "Horizontal", "origin": "Self",
             "direction": "PlayerPos", "maxDistance": 3, "cullingLayer": 1, "message": "Hit"},
            {"type": "LineCast2DTask", "start": "Self", "end": "PlayerPos", "cullingLayer": 1, "message": "Hit",
             "arg": {"type": "IntKey", "value": 4}}]}})";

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
