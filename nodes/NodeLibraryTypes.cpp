/*
 * Fills the type registry with the node library in one call. Nodes from the common, debug, engine,
 * decorator and service headers are registered here one by one, each with a display name and a
 * menu path, while the larger families, from movement to audio, register their own members through
 * one function each. A new single node needs its include and a line here; a new family needs its
 * include and a call at the end.
 */
#include "nodes/NodeLibraryTypes.h"

#include "nodes/NodeRegistration.h"
#include "nodes/animator/AnimatorTypes.h"
#include "nodes/audio/AudioTypes.h"
#include "nodes/common/FinishWithResultTask.h"
#include "nodes/common/SetKeyTask.h"
#include "nodes/common/WaitBlackboardTimeTask.h"
#include "nodes/common/WaitTask.h"
#include "nodes/debug/DebugDrawLineTask.h"
#include "nodes/debug/DebugDrawRayTask.h"
#include "nodes/debug/DebugLogTask.h"
#include "nodes/decorators/BlackboardConditionDecorator.h"
#include "nodes/decorators/CompareBlackboardKeysDecorator.h"
#include "nodes/decorators/ConditionalLoopDecorator.h"
#include "nodes/decorators/ConeCheckDecorator.h"
#include "nodes/decorators/InverterDecorator.h"
#include "nodes/decorators/IsAtLocationDecorator.h"
#include "nodes/decorators/LoopDecorator.h"
#include "nodes/decorators/NavMeshHasPathDecorator.h"
#include "nodes/decorators/ObjectTagConditionDecorator.h"
#include "nodes/decorators/OneTimeExecutionDecorator.h"
#include "nodes/decorators/PlayerPrefsHasKeyDecorator.h"
#include "nodes/decorators/SucceederDecorator.h"
#include "nodes/decorators/TimeLimitDecorator.h"
#include "nodes/engine/DebugTask.h"
#include "nodes/engine/FindTransformTask.h"
#include "nodes/engine/SendMessageTask.h"
#include "nodes/game_object/GameObjectTypes.h"
#include "nodes/math/MathTypes.h"
#include "nodes/movement/MovementTypes.h"
#include "nodes/nav_mesh/NavMeshTypes.h"
#include "nodes/physics/PhysicsTypes.h"
#include "nodes/player_prefs/PlayerPrefsTypes.h"
#include "nodes/quaternion/QuaternionTypes.h"
#include "nodes/rigidbody/RigidbodyTypes.h"
#include "nodes/services/DebugService.h"
#include "nodes/transform/TransformTypes.h"
#include "nodes/vector/VectorTypes.h"

namespace Valmora::Ostrel::Nodes {

// Keeps no run-once flag of its own, so repeated calls go through every registration again and
// rely on RegisterNode and the family functions to accept a type they already have.
void RegisterNodeLibraryTypes() {
    // Task paths are written in full from "Tasks/", with the group in the middle and the menu
    // entry last. The name is a separate text, so the two may differ.
    RegisterNode<FinishWithResultTask>(
        {.name = "Finish With Result", .path = "Tasks/Common/Finish with Result"});
    RegisterNode<SetKeyTask>({.name = "Set Key", .path = "Tasks/Common/Set Key"});
    RegisterNode<WaitTask>({.name = "Wait", .path = "Tasks/Common/Wait"});
    RegisterNode<WaitBlackboardTimeTask>(
        {.name = "Wait Blackboard Time", .path = "Tasks/Common/Wait Blackboard Time"});

    RegisterNode<DebugLogTask>({.name = "Debug Log", .path = "Tasks/Debug/Debug Log"});
    // The path drops the word "Debug" because its group already says it; the name keeps it, since
    // it has to make sense without the path.
    RegisterNode<DebugDrawLineTask>({.name = "Debug Draw Line", .path = "Tasks/Debug/Draw Line"});
    RegisterNode<DebugDrawRayTask>({.name = "Debug Draw Ray", .path = "Tasks/Debug/Draw Ray"});

    RegisterNode<SendMessageTask>({.name = "Send Message", .path = "Tasks/Engine/Send Message"});
    // The superseded tasks stay loadable by name but are kept out of the creation menu.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    RegisterNode<DebugTask>({.name = "Debug", .path = "Tasks/Engine/Debug", .Hide = true});
    // The class is marked deprecated, so merely naming it as a template argument would warn. The
    // push and pop keep that silence to these two registrations, and deprecated uses elsewhere in
    // the file still warn.
    RegisterNode<FindTransformTask>(
        {.name = "Find Transform", .path = "Tasks/Engine/Find Transform", .Hide = true});
#pragma GCC diagnostic pop

    // Decorators and services are offered in their own menus, so their paths have no group.
    RegisterNode<BlackboardConditionDecorator>(
        {.name = "Blackboard Condition", .path = "Blackboard Condition"});
    RegisterNode<CompareBlackboardKeysDecorator>(
        {.name = "Compare Blackboard Keys", .path = "Compare Blackboard Keys"});
    RegisterNode<ConeCheckDecorator>({.name = "Cone Check", .path = "Cone Check"});
    RegisterNode<IsAtLocationDecorator>({.name = "Is At Location", .path = "Is At Location"});
    // The label puts the subject in brackets, whereas the class is NavMeshHasPathDecorator. Tree
    // files go by the class name, so the label can differ from it.
    RegisterNode<NavMeshHasPathDecorator>({.name = "Has Path (NavMesh)", .path = "Has Path (NavMesh)"});
    RegisterNode<ObjectTagConditionDecorator>(
        {.name = "Object Tag Condition", .path = "Object Tag Condition"});
    // Unlike the decorators around it, this one has a group in its path, "Player Prefs".
    RegisterNode<PlayerPrefsHasKeyDecorator>(
        {.name = "Player Prefs Has Key", .path = "Player Prefs/Has Key"});
    RegisterNode<ConditionalLoopDecorator>({.name = "Conditional Loop", .path = "Conditional Loop"});
    RegisterNode<InverterDecorator>({.name = "Inverter", .path = "Inverter"});
    RegisterNode<LoopDecorator>({.name = "Loop", .path = "Loop"});
    RegisterNode<OneTimeExecutionDecorator>({.name = "One Time Execution", .path = "One Time Execution"});
    RegisterNode<SucceederDecorator>({.name = "Succeeder", .path = "Succeeder"});
    RegisterNode<TimeLimitDecorator>({.name = "Time Limit", .path = "Time Limit"});

    // Shares the display name "Debug" with the hidden DebugTask. The two stay distinct because
    // types are registered by class name, so a display name need not be unique.
    RegisterNode<DebugService>({.name = "Debug", .path = "Debug"});

    // From here on each call covers a whole family, whose names and paths are set in that family's
    // own code. Leaving one out would still compile, but trees naming its nodes could no longer
    // find them.
    RegisterMovementTypes();
    RegisterNavMeshTypes();
    RegisterPhysicsTypes();
    RegisterPlayerPrefsTypes();
    RegisterRigidbodyTypes();
    RegisterMathTypes();
    RegisterVectorTypes();
    RegisterQuaternionTypes();
    RegisterGameObjectTypes();
    RegisterTransformTypes();
    RegisterAnimatorTypes();
    RegisterAudioTypes();
}

}  // namespace Valmora::Ostrel::Nodes
