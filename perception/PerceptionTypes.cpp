#include "perception/PerceptionTypes.h"

#include <typeindex>

#include "behaviour_tree/NodeContentAttribute.h"
#include "blackboard/KeyAttributes.h"
#include "engine/core/Type.h"
#include "engine/core/Vector3.h"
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
    using Engine::TypeRegistry;
    TypeRegistry::Register<AIPerceptionConfig>();
    TypeRegistry::Register<AIPerceptionSightConfig>();
    TypeRegistry::Register<AIPerception>();
    TypeRegistry::Register<AIPerceptionBlackboard>();
    TypeRegistry::Register<AIPerceptionSource>();
    TypeRegistry::Register<AIDetectionSignal>();
    TypeRegistry::Register<AIImageSignal>();
    TypeRegistry::Register<AIVoice>();
    TypeRegistry::Register<PerceptionDebugView>();

    const Engine::TypeInfo& task = TypeRegistry::Register<DetectionSignalTask>();
    task.SetAttribute(
        NodeContentAttribute{.name = "Detection Signal", .path = "Tasks/Perception System/Detection Signal"});
    task.SetAttribute(KeyTypesAttribute{
        {{"lookTarget", {typeid(Engine::Handle<Engine::Transform>), typeid(Engine::Vector3)}}}});
}

}  // namespace Valmora::Ostrel::PerceptionSystem
