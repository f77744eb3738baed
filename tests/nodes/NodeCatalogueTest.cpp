// The node library as tree files see it: every node type by class name, with its descriptor,
// and its fields surviving a save and a reload.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "behaviour_tree/BehaviourTreeFile.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "engine/core/Type.h"
#include "engine/navigation/NavMeshAgent.h"
#include "environment_query/EnvironmentQueryTypes.h"
#include "nodes/NodeRegistration.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

// Checks that the type registry and the tree file format agree on the node types. One test looks a
// table of class names up in the registry and compares display name, menu path and hidden flag;
// another checks which agent tasks declare a required component and where the route components sit
// in the menu. The other tests load a tree from JSON, save it, reload the save and compare. They
// never tick a node, so their trees have to load but need not make sense as behaviour.
class TaskAndDecoratorCatalogueTest : public NodeTest {
protected:
    void SetUp() override {
        // This override replaces the base fixture's set-up, so it has to call it by hand; without
        // the call, nothing that NodeTest prepares would be in place for the tests below.
        NodeTest::SetUp();
        // GoogleTest runs SetUp before each test, on a fresh fixture object but in the same
        // process. This registration is therefore called once per test and has to bear being
        // repeated.
        EQS::RegisterEnvironmentQueryTypes();
    }

    /// Loads `text`, saves it, reloads the save and saves again: both saves agree, and the first
    /// holds the structure and every field of the file.
    static void ExpectRoundTrip(const char* text) {
        auto tree = Load(text);
        // ordered_json keeps the members of an object in the order they were written and, unlike
        // plain json, takes that order into account when two values are compared.
        const nlohmann::ordered_json saved = SaveBehaviourTree(*tree);
        // The reload goes through the dumped text and not through the JSON value in memory, so
        // number formatting and string escaping are put to the test too. The file name is merely
        // handed over with the text; no file is written here.
        auto reloaded = LoadBehaviourTreeFromText(saved.dump(), "saved.tree.json");
        // Shows that saving is stable, down to the order of members: what the loader makes of a
        // save is written back unchanged. It cannot show that the first load took everything in,
        // because a field ignored on the way in, say a `volume` of 0.5, is missing from both saves
        // alike. The next check closes that gap by going back to the source text.
        EXPECT_EQ(SaveBehaviourTree(*reloaded), saved);
        // Both sides are parsed into plain json, which sorts members by name, so the text may list
        // its fields in another order than the save does. Numbers compare by value, so 2 in the
        // text matches 2.0 in the save. Otherwise the match is exact both ways: a lost field
        // fails, and so does an extra one, such as a field written out although it holds its
        // default. Only `root` is compared with the text; name and blackboard are compared between
        // the two saves alone.
        EXPECT_EQ(nlohmann::json::parse(saved.dump())["root"],
                  nlohmann::json::parse(nlohmann::json::parse(text)["root"].dump()));
    }
};

// Goes from the table to the registry: each row must be found there with exactly these values. A
// registered type without a row is not noticed, so a new node type has to be added to the table by
// hand to be covered. Saved trees refer to nodes by class name, so a failed lookup here also means
// that files naming that type would stop loading.
TEST_F(TaskAndDecoratorCatalogueTest, EveryNodeTypeIsListedUnderItsMenuPath) {
    struct Entry {
        // The key of the row, spelt as in the `type` member of a tree file. It must match letter
        // for letter, odd spellings included: QRotFromToRotation goes without the Task ending of
        // its neighbours, and adding it would miss the lookup.
        const char* type;
        // The display name need not be unique: DebugTask and DebugService are both called "Debug".
        // That is why the lookup and the failure messages go by class name.
        const char* name;
        // Slashes separate the menu levels. The last level is a text of its own and not derived
        // from the display name: DebugDrawLineTask is named "Debug Draw Line" but ends in "Draw
        // Line", and GOGetNameTask is named "Get Name" but ends in "GetName". Renaming a node thus
        // means looking at both columns.
        const char* path;
        // True for five rows: DebugTask, FindTransformTask, DestroyTask, InstantiateTask and
        // PlayClipAtPointTask. Hiding does not retire a type: these must still be found and
        // creatable like the rest, and each of them appears in one of the trees further down,
        // which have to load and save it.
        bool hidden;
    };
    // The order of the rows has no effect on the test. Task paths start with "Tasks/", whereas
    // decorators and services sit at the top level, apart from PlayerPrefsHasKeyDecorator, which
    // has a "Player Prefs" level of its own.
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
        {"StopAgentTask", "Stop Agent", "Tasks/Nav Mesh/Stop Agent", false},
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
        {"AddForceAtPosition2DTask", "Add Force At Position 2D",
         "Tasks/Rigidbody 2D/Add Force At Position 2D", false},
        {"AddRelativeForce2DTask", "Add Relative Force 2D", "Tasks/Rigidbody 2D/Add Relative Force 2D",
         false},
        {"AddTorque2DTask", "Add Torque 2D", "Tasks/Rigidbody 2D/Add Torque 2D", false},
        {"MovePosition2DTask", "Move Position 2D", "Tasks/Rigidbody 2D/Move Position 2D", false},
        {"MoveRotation2DTask", "Move Rotation 2D", "Tasks/Rigidbody 2D/Move Rotation 2D", false},
        {"Sleep2DTask", "Sleep 2D", "Tasks/Rigidbody 2D/Sleep 2D", false},
        {"WakeUp2DTask", "Wake Up 2D", "Tasks/Rigidbody 2D/Wake Up 2D", false},
        {"BoolFlipTask", "Bool Flip", "Tasks/Math/Bool Flip", false},
        {"BoolOperatorTask", "Bool Operator", "Tasks/Math/Bool Operator", false},
        {"FloatOperatorTask", "Float Operator", "Tasks/Math/Float Operator", false},
        {"IntOperatorTask", "Int Operator", "Tasks/Math/Int Operator", false},
        {"FloatAbsTask", "Float Abs", "Tasks/Math/Float Abs", false},
        {"IntAbsTask", "Int Abs", "Tasks/Math/Int Abs", false},
        {"FloatClampTask", "Float Clamp", "Tasks/Math/Float Clamp", false},
        {"IntClampTask", "Int Clamp", "Tasks/Math/Int Clamp", false},
        {"RandomBoolTask", "Random Bool", "Tasks/Math/Random Bool", false},
        {"RandomFloatTask", "Random Float", "Tasks/Math/Random Float", false},
        {"SampleCurveTask", "Sample Curve", "Tasks/Math/Sample Curve", false},
        {"RandomIntTask", "Random Int", "Tasks/Math/Random Int", false},
        {"GetSinTask", "Get Sin", "Tasks/Math/Trigonometry/Get Sin", false},
        {"GetCosTask", "Get Cos", "Tasks/Math/Trigonometry/Get Cos", false},
        {"GetTanTask", "Get Tan", "Tasks/Math/Trigonometry/Get Tan", false},
        {"GetASinTask", "Get ASin", "Tasks/Math/Trigonometry/Get ASin", false},
        {"GetACosTask", "Get ACos", "Tasks/Math/Trigonometry/Get ACos", false},
        {"GetAtanTask", "Get Atan", "Tasks/Math/Trigonometry/Get Atan", false},
        {"GetAtan2Task", "Get Atan2", "Tasks/Math/Trigonometry/Get Atan2", false},
        {"GetAtan2FromV2Task", "Get Atan2 From Vector2", "Tasks/Math/Trigonometry/Get Atan2 From Vector2",
         false},
        {"GetAtan2FromV3Task", "Get Atan2 From Vector3", "Tasks/Math/Trigonometry/Get Atan2 From Vector3",
         false},
        {"V2AddTask", "Vector2 Add", "Tasks/Vector 2/Add", false},
        {"V3AddTask", "Vector3 Add", "Tasks/Vector 3/Add", false},
        {"V2AddXYTask", "Add XY", "Tasks/Vector 2/Add XY", false},
        {"V3AddXYZTask", "Add XYZ", "Tasks/Vector 3/Add XYZ", false},
        {"V2SetXYTask", "Set XY", "Tasks/Vector 2/Set XY", false},
        {"V3SetXYZTask", "Set XYZ", "Tasks/Vector 3/Set XYZ", false},
        {"V2SetValueTask", "Set Vector2 Value", "Tasks/Vector 2/Set Value", false},
        {"V3SetValueTask", "Set Vector3 Value", "Tasks/Vector 3/Set Value", false},
        {"V2GetXYTask", "Get XY", "Tasks/Vector 2/Get XY", false},
        {"V3GetXYZTask", "Get XYZ", "Tasks/Vector 3/Get XYZ", false},
        {"V2GetLengthTask", "Get Vector2 Length", "Tasks/Vector 2/Get Length", false},
        {"V3GetLengthTask", "Get Vector3 Length", "Tasks/Vector 3/Get Length", false},
        {"V2InvertTask", "Vector2 Invert", "Tasks/Vector 2/Invert", false},
        {"V3InvertTask", "Vector3 Invert", "Tasks/Vector 3/Invert", false},
        {"V2ClampMagTask", "Vector2 Clamp Magnitude", "Tasks/Vector 2/Clamp Magnitude", false},
        {"V3ClampMagTask", "Vector3 Clamp Magnitude", "Tasks/Vector 3/Clamp Magnitude", false},
        {"V2SelectRandomTask", "Select Random Vector2", "Tasks/Vector 2/Select Random Vector2", false},
        {"V3SelectRandomTask", "Select Random Vector3", "Tasks/Vector 3/Select Random Vector3", false},
        {"QRotAngleAxisTask", "Quaternion Angle Axis", "Tasks/Quaternion/Quaternion Angle Axis", false},
        {"QRotEulerTask", "Quaternion Euler", "Tasks/Quaternion/Quaternion Euler", false},
        {"QRotFromToRotation", "Quaternion From To Rotation", "Tasks/Quaternion/Quaternion From To Rotation",
         false},
        {"QRotGetEulerAnglesTask", "Get Euler Angles", "Tasks/Quaternion/Get Euler Angles", false},
        {"QRotInverseTask", "Quaternion Inverse", "Tasks/Quaternion/Quaternion Inverse", false},
        {"QRotMultiplyByVectorTask", "Quaternion Multiply By Vector",
         "Tasks/Quaternion/Quaternion Multiply By Vector", false},
        {"QRotMultiplyTask", "Quaternion Multiply", "Tasks/Quaternion/Quaternion Multiply", false},
        {"GOActivateTask", "Activate Game Object", "Tasks/Game Object/Activate", false},
        {"GOAddCompTask", "Add Component", "Tasks/Game Object/Add Component", false},
        {"GODestroyCompTask", "Destroy Component", "Tasks/Game Object/Destroy Component", false},
        {"GOCreateObjectTask", "Create Object", "Tasks/Game Object/Create Object", false},
        {"GODestroyObjectTask", "Destroy Object", "Tasks/Game Object/Destroy Object", false},
        {"GODestroySelfTask", "Destroy Self", "Tasks/Game Object/Destroy Self", false},
        {"GODetachChildrenTask", "Detach Children", "Tasks/Game Object/Detach Children", false},
        {"GOFindTask", "Find", "Tasks/Game Object/Find", false},
        {"GOFindChildTask", "Find Child", "Tasks/Game Object/Find Child", false},
        {"GOFindClosestTask", "Find Closest", "Tasks/Game Object/Find Closest", false},
        {"GOGetChildCountTask", "Get Child Count", "Tasks/Game Object/Get Child Count", false},
        {"GOGetChildTask", "Get Child", "Tasks/Game Object/Get Child", false},
        {"GOGetDistanceTask", "Get Distance", "Tasks/Game Object/Get Distance", false},
        {"GOGetNameTask", "Get Name", "Tasks/Game Object/GetName", false},
        {"GOGetParentTask", "Get Parent", "Tasks/Game Object/Get Parent", false},
        {"GOGetRootTask", "Get Root", "Tasks/Game Object/Get Root", false},
        {"GOGetTagTask", "Get Tag", "Tasks/Game Object/Get Tag", false},
        {"GOSetParentTask", "Set Parent", "Tasks/Game Object/Set Parent", false},
        {"GOSetTagTask", "Set Tag", "Tasks/Game Object/Set Tag", false},
        {"DestroyTask", "Destroy", "Tasks/Object/Destroy", true},
        {"InstantiateTask", "Instantiate", "Tasks/Object/Instantiate", true},
        {"TrfmGetPositionTask", "Get Position", "Tasks/Transform/Get Position", false},
        {"TrfmGetRotationTask", "Get Rotation", "Tasks/Transform/Get Rotation", false},
        {"TrfmSetScaleTask", "Transform Set Scale", "Tasks/Transform/Set Scale", false},
        {"TrfmDirectionTask", "Transform Direction", "Tasks/Transform/Transform Direction", false},
        {"TrfmInverseDirectionTask", "Inverse Transform Direction",
         "Tasks/Transform/Inverse Transform Direction", false},
        {"TrfmPointTask", "Transform Point", "Tasks/Transform/Transform Point", false},
        {"TrfmInversePointTask", "Inverse Transform Point", "Tasks/Transform/TInverseTransformPoint", false},
        {"TrfmGetAngleToTargetTask", "Get Angle To Target", "Tasks/Transform/Get Angle To Target", false},
        {"CrossFadeTask", "Cross Fade", "Tasks/Animator/Cross Fade", false},
        {"CrossFadeInFixedTimeTask", "Cross Fade In Fixed Time", "Tasks/Animator/Cross Fade In Fixed Time",
         false},
        {"SetBoolTask", "Set Bool", "Tasks/Animator/Set Bool", false},
        {"SetFloatTask", "Set Float", "Tasks/Animator/Set Float", false},
        {"SetIntegerTask", "Set Integer", "Tasks/Animator/Set Integer", false},
        {"SetTriggerTask", "Set Trigger", "Tasks/Animator/Set Trigger", false},
        {"AudioPlayTask", "Audio Play", "Tasks/Audio/Audio Play", false},
        {"AudioPauseTask", "Audio Pause", "Tasks/Audio/Audio Pause", false},
        {"AudioStopTask", "Audio Stop", "Tasks/Audio/Audio Stop", false},
        {"AudioMuteTask", "Audio Mute", "Tasks/Audio/Audio Mute", false},
        {"SetAudioClipTask", "Set Audio Clip", "Tasks/Audio/Set Audio Clip", false},
        {"SetAudioLoopTask", "Set Audio Loop", "Tasks/Audio/Set Audio Loop", false},
        {"SetAudioPitchTask", "Set Audio Pitch", "Tasks/Audio/Set Audio Pitch", false},
        {"SetAudioVolumeTask", "Set Audio Volume", "Tasks/Audio/Set Audio Volume", false},
        {"PlaySoundTask", "Play Sound", "Tasks/Audio/Play Sound", false},
        {"PlayRandomSoundTask", "Play Random Sound", "Tasks/Audio/Play Random Sound", false},
        {"PlayClipAtPointTask", "Play Clip At Point", "Tasks/Audio Source/Play Clip At Point", true},
    };
    // There is no SCOPED_TRACE in this loop, so each check streams the class name itself; without
    // it a failure would not tell which of the many rows it belongs to.
    for (const Entry& entry : entries) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(entry.type);
        // An ASSERT, because the lines below dereference `type`. It leaves the whole test, so
        // after one unknown class name the later rows go unchecked until that row is put right.
        ASSERT_NE(type, nullptr) << entry.type;
        EXPECT_TRUE(type->CanCreate()) << entry.type;
        const NodeContentAttribute* content = GetNodeContent(*type);
        // A type can be registered and still carry no node content, so this is a second, separate
        // way to fail. It has to come before the three comparisons, which read through the
        // pointer.
        ASSERT_NE(content, nullptr) << entry.type;
        // From here on the checks are EXPECTs: a wrong name does not keep the path and the flag of
        // the same row, or the rows after it, from being checked in the same run.
        EXPECT_EQ(content->name, entry.name) << entry.type;
        EXPECT_EQ(content->path, entry.path) << entry.type;
        EXPECT_EQ(content->Hide, entry.hidden) << entry.type;
    }
}

// The three tasks named first cannot work without a navigation agent: the navigation tests run
// each of them on an owner that has none and expect Failure. The attribute states that need as
// data on the type, where it can be read without running the node.
TEST_F(TaskAndDecoratorCatalogueTest, AgentDrivingTasksDeclareTheAgentAndRoutesTheirMenu) {
    for (const char* type : {"MoveToTask", "SetSpeedTask", "StopAgentTask"}) {
        const auto* required =
            Engine::TypeRegistry::Find(type)->GetAttribute<Nodes::RequiredComponentsAttribute>();
        ASSERT_NE(required, nullptr) << type;
        // Compares the addresses of type descriptions, so it relies on there being one TypeInfo
        // object per type. The whole list must match: a second requirement, or the same one listed
        // twice, would make it two entries long and fail.
        EXPECT_EQ(required->types, std::vector<const Engine::TypeInfo*>{&Engine::NavMeshAgent::StaticType()});
    }
    // The counterpart to the loop above. RandomPositionTask samples the mesh itself and does not
    // drive an agent; the navigation tests run it successfully on an owner without one. Declaring
    // a required agent here would contradict that.
    EXPECT_EQ(
        Engine::TypeRegistry::Find("RandomPositionTask")->GetAttribute<Nodes::RequiredComponentsAttribute>(),
        nullptr);
    // std::pair deduces const char* from each literal, so both rows have one type although the
    // strings differ in length, and the braced list can be looped over directly.
    for (const auto& [type, path] : {std::pair{"AIWay", "Valmora/Ostrel/Ways/AI Way"},
                                     std::pair{"AIWayPoint", "Valmora/Ostrel/Ways/AI Way Point"}}) {
        const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type);
        // AIWay and AIWayPoint are components and not nodes, so the table above does not hold
        // them, and their lookup by name is checked here instead.
        ASSERT_NE(info, nullptr) << type;
        // Checked before the path is read through the same pointer. Because it is an ASSERT, a
        // missing attribute on the first component also ends the test for the second.
        ASSERT_NE(info->GetAttribute<Nodes::ComponentMenuAttribute>(), nullptr) << type;
        EXPECT_EQ(info->GetAttribute<Nodes::ComponentMenuAttribute>()->path, path);
    }
}

// One large tree for nodes from many families. A single WaitTask carries all thirteen decorators
// that the catalogue table lists, plus a service, which would be pointless to run but is enough to
// load and save them. The further children sample the task families, with one or a few members for
// each.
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
             "lookTarget": "PlayerPos"},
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

    // The steps from here on are those of ExpectRoundTrip written out, so a change to the way
    // trees are compared has to be made in both places.
    auto tree = Load(text);
    const nlohmann::ordered_json saved = SaveBehaviourTree(*tree);
    // Reading the save back resolves the blackboard once more, this time from what the saver wrote
    // about it, so a save that no longer leads to the same blackboard shows up here or in the next
    // comparison.
    auto reloaded = LoadBehaviourTreeFromText(saved.dump(), "saved.tree.json");
    // Decimals need care in the saver. The `radius` of 0.4 in CapsuleCastTask has no exact binary
    // form: a float holding it, written as the double it widens to, would come out as
    // 0.4000000059604645. Two such saves would still agree with each other, but the comparison
    // with the text below would fail. Values such as 0.5 and 0.25 are exact and would not reveal
    // this.
    EXPECT_EQ(SaveBehaviourTree(*reloaded), saved);
    // The structure and the fields are all there, not only what both saves agree on.
    EXPECT_EQ(nlohmann::json::parse(saved.dump())["root"],
              nlohmann::json::parse(nlohmann::json::parse(text)["root"].dump()));
}

// Covers the arithmetic, vector and quaternion tasks. Many of them read and store the same key,
// which does no harm here because nothing is computed; only the references to the keys have to
// survive.
TEST_F(TaskAndDecoratorCatalogueTest, ValueTaskFieldsAwayFromTheirDefaultsSurviveSavingAndReloading) {
    // The blackboard is written inline with one key for each of six classes, so the tree needs no
    // blackboard file. Paired tasks swap the forms of their operands: FloatClampTask has a
    // constant minimum and a key as maximum, IntClampTask the reverse, and RandomFloatTask and
    // RandomIntTask do the same. The operators nest another object, picked by its class name, such
    // as MaxFloatOperation. Spellings such as degToRag and LogicORperation are part of the file
    // format: correcting one in the code alone would break this text and trees already saved with
    // it.
    const char* const text = R"({"type": "BehaviourTree", "name": "Values",
        "blackboard": {"type": "Blackboard", "name": "Values", "keys": [
            {"type": "BoolKey", "name": "B"}, {"type": "IntKey", "name": "I"}, {"type": "FloatKey", "name": "F"},
            {"type": "Vector2Key", "name": "V2"}, {"type": "Vector3Key", "name": "V3"},
            {"type": "QuaternionKey", "name": "Q"}]},
        "root": {"type": "SequencerNode", "children": [
            {"type": "BoolFlipTask", "boolKey": "B"},
            {"type": "BoolOperatorTask", "bool1": "B", "bool2": {"value": true}, "storeResult": "B",
             "operation": {"type": "LogicORperation"}},
            {"type": "FloatOperatorTask", "key1": "F", "key2": {"value": 2}, "storeResult": "F",
             "operation": {"type": "MaxFloatOperation"}},
            {"type": "IntOperatorTask", "key1": "I", "key2": {"value": 3}, "storeResult": "I",
             "operation": {"type": "SubtractIntOperation"}},
            {"type": "FloatAbsTask", "key": "F"},
            {"type": "IntAbsTask", "key": "I"},
            {"type": "FloatClampTask", "key": "F", "minValue": {"value": 1}, "maxValue": "F"},
            {"type": "IntClampTask", "key": "I", "minValue": "I", "maxValue": {"value": 9}},
            {"type": "RandomBoolTask", "storedResult": "B"},
            {"type": "RandomFloatTask", "min": {"value": 1}, "max": "F", "storeResult": "F"},
            {"type": "RandomIntTask", "min": "I", "max": {"value": 4}, "storeResult": "I"},
            {"type": "GetSinTask", "degToRag": true, "value": "F", "storeResult": "F"},
            {"type": "GetCosTask", "degToRag": true, "value": "F", "storeResult": "F"},
            {"type": "GetTanTask", "value": {"value": 0.5}, "storeResult": "F"},
            {"type": "GetASinTask", "radToDeg": true, "value": "F", "storeResult": "F"},
            {"type": "GetACosTask", "radToDeg": true, "value": "F", "storeResult": "F"},
            {"type": "GetAtanTask", "value": "F", "storeResult": "F"},
            {"type": "GetAtan2Task", "radToDeg": true, "XValue": "F", "YValue": {"value": 1}, "storeResult": "F"},
            {"type": "GetAtan2FromV2Task", "radToDeg": true, "vector2": "V2", "storeResult": "F"},
            {"type": "GetAtan2FromV3Task", "XAxis": "Z", "YAxis": "X", "radToDeg": true, "vector3": "V3",
             "storeResult": "F"},
            {"type": "V2AddTask", "vectorA": "V2", "vectorB": {"value": [1, 2]}, "storedResult": "V2"},
            {"type": "V3AddTask", "vectorA": "V3", "vectorB": {"value": [1, 2, 3]}, "storedResult": "V3"},
            {"type": "V2AddXYTask", "vector2": "V2", "addY": "F", "storedResult": "V2"},
            {"type": "V3AddXYZTask", "vector3": "V3", "addX": "F", "addZ": {"value": 1}, "storedResult": "V3"},
            {"type": "V2SetXYTask", "storeResult": "V2", "setX": "F"},
            {"type": "V3SetXYZTask", "storeResult": "V3", "setY": "F", "setZ": {"value": 2}},
            {"type": "V2SetValueTask", "source": {"value": [3, 4]}, "target": "V2"},
            {"type": "V3SetValueTask", "sourceVector": "V3", "storeResult": "V3"},
            {"type": "V2GetXYTask", "vector2": "V2", "storeX": "F", "storeY": "F"},
            {"type": "V3GetXYZTask", "vector3": "V3", "storeX": "F", "storeY": "F", "storeZ": "F"},
            {"type": "V2GetLengthTask", "vector2": "V2", "storeLength": "F"},
            {"type": "V3GetLengthTask", "vector3": "V3", "storeLength": "F"},
            {"type": "V2InvertTask", "vector2": "V2"},
            {"type": "V3InvertTask", "vector3": "V3"},
            {"type": "V2ClampMagTask", "vector2": "V2", "maxLength": {"value": 2}},
            {"type": "V3ClampMagTask", "vector3": "V3", "maxLength": "F"},
            {"type": "V2SelectRandomTask", "storeResult": "V2",
             "vectors": [{"vector": "V2", "weight": 0.25}, {"vector": {"value": [1, 1]}, "weight": 0.75}]},
            {"type": "V3SelectRandomTask", "storeResult": "V3", "vectors": [{"vector": "V3", "weight": 1}]},
            {"type": "QRotAngleAxisTask", "angle": {"value": 30}, "axis": "V3", "storeResult": "Q"},
            {"type": "QRotEulerTask", "eulerAngles": "V3", "storeResult": "Q"},
            {"type": "QRotFromToRotation", "fromDirection": "V3", "toDirection": {"value": [0, 1, 0]},
             "storeResult": "Q"},
            {"type": "QRotGetEulerAnglesTask", "quaternion": "Q", "storeResult": "V3"},
            {"type": "QRotInverseTask", "quaternion": "Q"},
            {"type": "QRotMultiplyByVectorTask", "quaternion": "Q", "vector3": "V3", "storeResult": "V3"},
            {"type": "QRotMultiplyTask", "quaternionA": "Q", "quaternionB": {"value": [0, 0, 0, 1]},
             "storeResult": "Q"}]}})";
    // A mismatch is reported at the lines of the helper and not here, so the name of the running
    // test is what tells which tree was at fault. The fields left out count as well: V2AddXYTask
    // gives `addY` but no `addX`, and must come back without one.
    ExpectRoundTrip(text);
}

// Covers the tasks that act on game objects and transforms. Loading must not need those objects:
// no "Door", "Gun" or "Coin" is created here, and the transform keys stay empty throughout.
TEST_F(TaskAndDecoratorCatalogueTest, SceneTaskFieldsAwayFromTheirDefaultsSurviveSavingAndReloading) {
    // There are two transform keys so that a task taking two objects can name a different one for
    // each. If GOSetParentTask mixed up `transform` and `setParent`, the saved text would differ,
    // which one shared key would conceal. The search tasks show two ways of writing a choice:
    // GOFindTask lists ["Name", "Tag"], GOFindChildTask has the single name "NameAndTag", and
    // neither may turn into the other. Field names such as detachChildred and mustBeVisuble have
    // to stay as they are spelt here.
    const char* const text = R"({"type": "BehaviourTree", "name": "Scene",
        "blackboard": {"type": "Blackboard", "name": "Scene", "keys": [
            {"type": "TransformKey", "name": "T"}, {"type": "TransformKey", "name": "U"},
            {"type": "BoolKey", "name": "B"}, {"type": "IntKey", "name": "I"}, {"type": "FloatKey", "name": "F"},
            {"type": "StringKey", "name": "S"}, {"type": "Vector3Key", "name": "V"},
            {"type": "QuaternionKey", "name": "Q"}]},
        "root": {"type": "SequencerNode", "children": [
            {"type": "GOActivateTask", "transform": "T", "activate": {"value": true}},
            {"type": "GOAddCompTask", "transform": "T", "componentType": {"value": "AudioSource"}},
            {"type": "GODestroyCompTask", "transform": "T", "componentType": "S"},
            {"type": "GOCreateObjectTask", "storeObject": "U", "position": "V", "rotation": {"value": [0, 0, 0, 1]},
             "refParent": "T"},
            {"type": "GODestroyObjectTask", "transform": "U", "delay": {"value": 2}, "detachChildren": "B"},
            {"type": "GODestroySelfTask", "detachChildred": {"value": true}},
            {"type": "GODetachChildrenTask", "transform": "T"},
            {"type": "GOFindTask", "storeResult": "U", "parameterType": ["Name", "Tag"], "withName": "Door",
             "withTag": "Door"},
            {"type": "GOFindChildTask", "storeResult": "U", "relativeObject": "T", "parameterType": "NameAndTag",
             "withName": "Gun", "withTag": "Weapon"},
            {"type": "GOFindClosestTask", "storeObject": "U", "storeDistance": "F", "relativeObject": "T",
             "withName": "Coin", "withTag": "coins", "ignoreOwner": true, "mustBeVisuble": true},
            {"type": "GOGetChildCountTask", "transform": "T", "storeResult": "F"},
            {"type": "GOGetChildTask", "transform": "T", "storeResult": "U", "childIndex": "I"},
            {"type": "GOGetDistanceTask", "transform": "T", "target": "U", "storeResult": "F"},
            {"type": "GOGetNameTask", "transform": "T", "storeResult": "S"},
            {"type": "GOGetParentTask", "transform": "T", "storeResult": "U"},
            {"type": "GOGetRootTask", "transform": "T", "storeResult": "U"},
            {"type": "GOGetTagTask", "transform": "T", "storeResult": "S"},
            {"type": "GOSetParentTask", "transform": "T", "setParent": "U", "resetLocalPosition": true,
             "resetLocalRotation": true},
            {"type": "GOSetTagTask", "transform": "T", "tag": "Enemy"},
            {"type": "DestroyTask", "target": "T"},
            {"type": "InstantiateTask", "position": {"value": [1, 2, 3]}, "rotation": "Q", "objectParent": "T"},
            {"type": "TrfmGetPositionTask", "transform": "T", "space": "Local", "targetKeyType": "XYZ",
             "vector": "V", "x": "F", "y": "F", "z": "F"},
            {"type": "TrfmGetRotationTask", "transform": "T", "space": "Local", "targetKeyType": "EulerAnglesXYZ",
             "quaternion": "Q", "vector": "V", "xAngle": "F", "yAngle": "F", "zAngle": "F"},
            {"type": "TrfmSetScaleTask", "transform": "T", "space": "Local", "targetKeyType": "XYZ", "vector": "V",
             "xScale": "F", "yScale": "F", "zScale": "F"},
            {"type": "TrfmDirectionTask", "transform": "T", "localDirection": {"value": [0, 0, 1]}, "storeResult": "V"},
            {"type": "TrfmInverseDirectionTask", "transform": "T", "worldDirection": "V", "storeResult": "V"},
            {"type": "TrfmPointTask", "transform": "T", "localPosition": "V", "storeResult": "V"},
            {"type": "TrfmInversePointTask", "transform": "T", "worldPosition": "V", "storeResult": "V"},
            {"type": "TrfmGetAngleToTargetTask", "transform": "T", "target": "U", "storeAngle": "F",
             "ignoreHeight": true}]}})";
    // DestroyTask and InstantiateTask are hidden in the catalogue table but are part of this tree,
    // so the check also guards that trees already using them can still be loaded and saved.
    ExpectRoundTrip(text);
}

// Covers the animator and audio tasks. The animation, parameter and clip fields are checked purely
// as data: the test sets up no animator and no audio source, so loading must not look for them.
TEST_F(TaskAndDecoratorCatalogueTest,
       AnimationAndAudioTaskFieldsAwayFromTheirDefaultsSurviveSavingAndReloading) {
    // The field name `volume` appears in three forms: a key name in AudioPlayTask, a constant
    // {"value": 0.5} in PlaySoundTask and a plain number in SetAudioVolumeTask. The form belongs
    // to the field of each task and not to its name, so it cannot be carried over from one to
    // another. The two entries of PlayRandomSoundTask have null clips and differ only in weight,
    // 0.25 and 0.75; both the nulls and the order of the entries must be kept. SetAudioClipTask
    // must come back with just its transform.
    const char* const text = R"({"type": "BehaviourTree", "name": "Media",
        "blackboard": {"type": "Blackboard", "name": "Media", "keys": [
            {"type": "TransformKey", "name": "T"}, {"type": "BoolKey", "name": "B"}, {"type": "IntKey", "name": "I"},
            {"type": "FloatKey", "name": "F"}, {"type": "Vector3Key", "name": "V"}]},
        "root": {"type": "SequencerNode", "children": [
            {"type": "CrossFadeTask", "animation": "Run", "normalizedTransitionDuration": 0.5, "layer": 1,
             "normalizedTimeOffset": 0.25, "normalizedTransitionTime": 0.75},
            {"type": "CrossFadeInFixedTimeTask", "animation": "Idle", "fixedTransitionDuration": 2, "layer": 0,
             "fixedTimeOffset": 1, "normalizedTransitionTime": 0.5},
            {"type": "SetBoolTask", "parameterName": "Alert", "value": "B"},
            {"type": "SetFloatTask", "parameterName": "Speed", "value": {"value": 3}},
            {"type": "SetIntegerTask", "parameterName": "Ammo", "value": "I"},
            {"type": "SetTriggerTask", "parameterName": "Shoot"},
            {"type": "AudioPlayTask", "transform": "T", "volume": "F"},
            {"type": "AudioPauseTask", "transform": "T"},
            {"type": "AudioStopTask", "transform": "T"},
            {"type": "AudioMuteTask", "transform": "T", "mute": true},
            {"type": "SetAudioClipTask", "transform": "T"},
            {"type": "SetAudioLoopTask", "transform": "T", "loop": true},
            {"type": "SetAudioPitchTask", "transform": "T", "pitch": 1.5},
            {"type": "SetAudioVolumeTask", "transform": "T", "volume": 0.5},
            {"type": "PlaySoundTask", "transform": "T", "position": "V", "volume": {"value": 0.5}},
            {"type": "PlayRandomSoundTask", "transform": "T", "position": {"value": [1, 2, 3]}, "volume": "F",
             "audioClips": [{"audioClip": null, "weight": 0.25}, {"audioClip": null, "weight": 0.75}]},
            {"type": "PlayClipAtPointTask", "position": "V"}]}})";
    // A field added to one of these tasks can be covered by giving it a value other than its
    // default in the text above. Left out of the text, it must also stay out of the save, so a
    // saver that writes it regardless fails here.
    ExpectRoundTrip(text);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
