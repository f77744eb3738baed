#include "framework/FrameworkTypes.h"

#include <mutex>

#include "behaviour_tree/AssetCheck.h"
#include "behaviour_tree/BehaviourTreeTypes.h"
#include "blackboard/BlackboardTypes.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "environment_query/EnvironmentQueryTypes.h"
#include "framework/EditorLimits.h"
#include "nodes/NodeLibraryTypes.h"
#include "perception/PerceptionTypes.h"

namespace Valmora::Ostrel {

void RegisterFrameworkTypes() {
    Engine::RegisterEngineTypes();
    // Once for the process, as the engine's (see there).
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterBlackboardTypes();
        RegisterBehaviourTreeTypes();
        Nodes::RegisterNodeLibraryTypes();
        PerceptionSystem::RegisterPerceptionTypes();
        EQS::RegisterEnvironmentQueryTypes();
        // The engine's own asset files that trees and scenes refer to are checked with them.
        RegisterCheckedAssetType(Engine::AudioClip::StaticType());
        RegisterCheckedAssetType(Engine::RuntimeAnimatorController::StaticType());
        RegisterEditorLimits();
    });
}

}  // namespace Valmora::Ostrel
