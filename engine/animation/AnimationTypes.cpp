#include "engine/animation/AnimationTypes.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Type.h"

namespace Engine {

void RegisterAnimationTypes() {
    TypeRegistry::Register<AnimationClip>();
    TypeRegistry::Register<RuntimeAnimatorController>();
    TypeRegistry::Register<AnimatorController>();
    TypeRegistry::Register<AnimatorOverrideController>();
    TypeRegistry::Register<Animator>();

    // A controller file is checked as a whole once read: a transition to a misspelt state should
    // fail loudly at load, not sit silent in a running game.
    RegisterAssetLoader(
        AnimatorController::StaticType(),
        [](const AssetReader::json& document, AssetReader& reader) -> std::shared_ptr<Object> {
            auto controller = std::make_shared<AnimatorController>();
            reader.ReadFields(*controller, document, "$");
            reader.ResolveReferences();
            std::string path;
            std::string problem;
            if (!controller->Validate(path, problem)) reader.Fail(path, problem);
            return controller;
        });
}

}  // namespace Engine
