/*
 * Enters the perception classes in the type registry and attaches the metadata that other code
 * reads from there: which components a class requires beside it, how the task appears in a node
 * menu, and which key types its target field takes. It also hooks perceiving objects into the
 * debug agent.
 */
#include "perception/PerceptionTypes.h"

#include <typeindex>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "blackboard/KeyAttributes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Type.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/RequireComponent.h"
#include "engine/scene/Transform.h"
#include "perception/AIDetectionSignal.h"
#include "perception/AIImageSignal.h"
#include "perception/AIPerception.h"
#include "perception/AIPerceptionBlackboard.h"
#include "perception/AIPerceptionConfig.h"
#include "perception/AIPerceptionSightConfig.h"
#include "perception/AIPerceptionSource.h"
#include "perception/AIVoice.h"
#include "perception/DetectionSignalTask.h"
#include "perception/PerceptionDebugView.h"

namespace Valmora::Ostrel::PerceptionSystem {

void RegisterPerceptionTypes() {
    using Engine::RequireComponentAttribute;
    using Engine::TypeRegistry;
    TypeRegistry::Register<AIPerceptionConfig>();
    TypeRegistry::Register<AIPerceptionSightConfig>();
    // The agent's perception feeds the tree of its runner.
    TypeRegistry::Register<AIPerception>().SetAttribute(
        RequireComponentAttribute{{&BehaviourRunner::StaticType()}});
    TypeRegistry::Register<AIPerceptionBlackboard>();
    // The requirement names the Collider base class and no particular shape.
    TypeRegistry::Register<AIPerceptionSource>().SetAttribute(
        RequireComponentAttribute{{&Engine::Collider::StaticType()}});
    TypeRegistry::Register<AIDetectionSignal>();
    TypeRegistry::Register<AIImageSignal>();
    // Both requirements sit in one attribute: the voice plays through the source and, when its
    // object has no detection signal, listens to the perception.
    TypeRegistry::Register<AIVoice>().SetAttribute(
        RequireComponentAttribute{{&AIPerception::StaticType(), &Engine::AudioSource::StaticType()}});
    TypeRegistry::Register<PerceptionDebugView>();
    PerceptionDebugView::RegisterDebugAgentKind();

    // The returned description is kept because two separate attributes go onto the same class.
    const Engine::TypeInfo& task = TypeRegistry::Register<DetectionSignalTask>();
    task.SetAttribute(
        NodeContentAttribute{.name = "Detection Signal", .path = "Tasks/Perception System/Detection Signal"});
    // The name must match the one DetectionSignalTask::VisitFields passes for the field, since the
    // restriction is tied to it by string alone. A key may hold a transform handle or a plain
    // point.
    task.SetAttribute(KeyTypesAttribute{
        {{"lookTarget", {typeid(Engine::Handle<Engine::Transform>), typeid(Engine::Vector3)}}}});
}

}  // namespace Valmora::Ostrel::PerceptionSystem
