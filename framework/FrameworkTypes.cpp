#include "framework/FrameworkTypes.h"

#include "behaviour_tree/BehaviourTreeTypes.h"
#include "blackboard/BlackboardTypes.h"
#include "engine/app/EngineTypes.h"
#include "nodes/NodeLibraryTypes.h"

namespace Valmora::Ostrel {

void RegisterFrameworkTypes() {
    Engine::RegisterEngineTypes();
    RegisterBlackboardTypes();
    RegisterBehaviourTreeTypes();
    Nodes::RegisterNodeLibraryTypes();
    // The environment queries and perception register here as they land.
}

}  // namespace Valmora::Ostrel
