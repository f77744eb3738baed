#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Type.h"

namespace Engine {

void RegisterAnimationAudioTweenTypes() {
    TypeRegistry::Register<AnimationClip>();
    TypeRegistry::Register<RuntimeAnimatorController>();
    TypeRegistry::Register<AnimatorController>();
    TypeRegistry::Register<AnimatorOverrideController>();
    TypeRegistry::Register<Animator>();
    TypeRegistry::Register<AudioClip>();
    TypeRegistry::Register<AudioSource>();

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
    // A clip file must point at a readable sound file.
    RegisterAssetLoader(
        AudioClip::StaticType(),
        [](const AssetReader::json& document, AssetReader& reader) -> std::shared_ptr<Object> {
            auto clip = std::make_shared<AudioClip>();
            reader.ReadFields(*clip, document, "$");
            reader.ResolveReferences();
            if (!clip->ReadInfo())
                reader.Fail(clip->GetFile().empty() ? "$" : "$.file", clip->GetLoadError());
            return clip;
        });
}

}  // namespace Engine
