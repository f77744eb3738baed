/*
 * Registers the engine's types, then those of the blackboard, key queries, behaviour tree, node
 * library and perception, in one call that hands each group to its own function.
 */
#include "behaviour_tree/FrameworkTypes.h"

#include "behaviour_tree/BehaviourTreeTypes.h"
#include "blackboard/BlackboardTypes.h"
#include "blackboard/KeyQueryTypes.h"
#include "engine/app/EngineTypes.h"
#include "nodes/NodeLibraryTypes.h"
#include "perception/PerceptionTypes.h"

namespace Valmora::Ostrel {

void RegisterFrameworkTypes() {
    Engine::RegisterEngineTypes();
    RegisterBlackboardTypes();
    RegisterKeyQueryTypes();
    RegisterBehaviourTreeTypes();
    Nodes::RegisterNodeLibraryTypes();
    PerceptionSystem::RegisterPerceptionTypes();
    // The environment queries register here as they land.
}

}  // namespace Valmora::Ostrel
