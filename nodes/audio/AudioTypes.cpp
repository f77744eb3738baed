/*
 * Makes the audio tasks and two of their base types known to the type registry, and gives the
 * tasks the descriptors that the creation menu is built from.
 */
#include "nodes/audio/AudioTypes.h"

#include "nodes/NodeRegistration.h"
#include "nodes/audio/AudioPlayTask.h"
#include "nodes/audio/AudioSourceTasks.h"
#include "nodes/audio/BaseAudioTask.h"
#include "nodes/audio/PlayClipAtPointTask.h"
#include "nodes/audio/PlayRandomSoundTask.h"
#include "nodes/audio/PlaySoundTask.h"
#include "nodes/audio/PointSoundTask.h"

namespace Valmora::Ostrel::Nodes {

void RegisterAudioTypes() {
    // The bases are registered without a descriptor, so they gain no menu entry of their own.
    Engine::TypeRegistry::Register<BaseAudioTask>();
    Engine::TypeRegistry::Register<PointSoundTask>();
    constexpr const char* kGroup = "Tasks/Audio";
    // Group and name are joined with a slash, so this one is listed as "Tasks/Audio/Audio Play".
    RegisterNodeInGroup<AudioPlayTask>(kGroup, "Audio Play");
    // From here to "Set Audio Volume" each task is an `AudioSourceCall` bound to one method of the
    // source.
    RegisterNodeInGroup<AudioPauseTask>(kGroup, "Audio Pause");
    RegisterNodeInGroup<AudioStopTask>(kGroup, "Audio Stop");
    RegisterNodeInGroup<AudioMuteTask>(kGroup, "Audio Mute");
    RegisterNodeInGroup<SetAudioClipTask>(kGroup, "Set Audio Clip");
    RegisterNodeInGroup<SetAudioLoopTask>(kGroup, "Set Audio Loop");
    RegisterNodeInGroup<SetAudioPitchTask>(kGroup, "Set Audio Pitch");
    RegisterNodeInGroup<SetAudioVolumeTask>(kGroup, "Set Audio Volume");
    RegisterNodeInGroup<PlaySoundTask>(kGroup, "Play Sound");
    RegisterNodeInGroup<PlayRandomSoundTask>(kGroup, "Play Random Sound");
    // The superseded task stays loadable by name but is kept out of the creation menu.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    RegisterNode<PlayClipAtPointTask>(
        {.name = "Play Clip At Point", .path = "Tasks/Audio Source/Play Clip At Point", .Hide = true});
#pragma GCC diagnostic pop
}

}  // namespace Valmora::Ostrel::Nodes
