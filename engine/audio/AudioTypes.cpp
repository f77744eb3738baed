/*
 * Registers the audio classes and installs the loader that builds an AudioClip from a JSON
 * document.
 */
#include "engine/audio/AudioTypes.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Type.h"

namespace Engine {

void RegisterAudioTypes() {
    TypeRegistry::Register<AudioClip>();
    TypeRegistry::Register<AudioSource>();

    // A clip file must point at a readable sound file.
    RegisterAssetLoader(
        AudioClip::StaticType(),
        [](const AssetReader::json& document, AssetReader& reader) -> std::shared_ptr<Object> {
            auto clip = std::make_shared<AudioClip>();
            reader.ReadFields(*clip, document, "$");
            reader.ResolveReferences();
            // The failure is reported at the file field, or at the document root when no file is
            // named. The clip is returned either way.
            if (!clip->ReadInfo())
                reader.Fail(clip->GetFile().empty() ? "$" : "$.file", clip->GetLoadError());
            return clip;
        });
}

}  // namespace Engine
