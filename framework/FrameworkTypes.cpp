#include "framework/FrameworkTypes.h"

#include "behaviour_tree/BehaviourTreeTypes.h"
#include "blackboard/BlackboardTypes.h"
#include "engine/app/EngineTypes.h"
#include "environment_query/EnvironmentQueryTypes.h"
#include "nodes/NodeLibraryTypes.h"
#include "perception/PerceptionTypes.h"

namespace Valmora::Ostrel {

void RegisterFrameworkTypes() {
    Engine::RegisterEngineTypes();
    RegisterBlackboardTypes();
    RegisterBehaviourTreeTypes();
    Nodes::RegisterNodeLibraryTypes();
    PerceptionSystem::RegisterPerceptionTypes();
    EQS::RegisterEnvironmentQueryTypes();
}

}  // namespace Valmora::Ostrel
