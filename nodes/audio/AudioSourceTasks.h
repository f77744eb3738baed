#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "nodes/CallArguments.h"
#include "nodes/NodeClass.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// An audio task that calls the source's operation `Method` with its fields `Args`, which are
/// listed before `transform`.
template <auto Method, class... Args>
class AudioSourceCall : public BaseAudioTask {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        arguments.Visit(visit);
        BaseAudioTask::VisitFields(visit);
    }

protected:
    void Action(Engine::AudioSource& audioSource) final { arguments.Call(Method, audioSource); }

private:
    CallArguments<Args...> arguments;
};

/// Pauses the source.
using AudioPauseTask = NodeClass<"AudioPauseTask", AudioSourceCall<&Engine::AudioSource::Pause>>;
/// Stops the source.
using AudioStopTask = NodeClass<"AudioStopTask", AudioSourceCall<&Engine::AudioSource::Stop>>;
/// Sets the source's mute flag to `mute`.
using AudioMuteTask =
    NodeClass<"AudioMuteTask", AudioSourceCall<&Engine::AudioSource::SetMute, ValueArg<"mute", bool>>>;
/// Sets the source's clip (which stops the clip it played).
using SetAudioClipTask =
    NodeClass<"SetAudioClipTask", AudioSourceCall<&Engine::AudioSource::SetClip,
                                                  ValueArg<"audioClip", std::shared_ptr<Engine::AudioClip>>>>;
/// Sets the source's loop flag.
using SetAudioLoopTask =
    NodeClass<"SetAudioLoopTask", AudioSourceCall<&Engine::AudioSource::SetLoop, ValueArg<"loop", bool>>>;
/// Sets the source's pitch; a task placed without editing sets it to 0.
using SetAudioPitchTask =
    NodeClass<"SetAudioPitchTask", AudioSourceCall<&Engine::AudioSource::SetPitch, ValueArg<"pitch", float>>>;
/// Sets the source's volume; a task placed without editing sets it to 0.
using SetAudioVolumeTask =
    NodeClass<"SetAudioVolumeTask",
              AudioSourceCall<&Engine::AudioSource::SetVolume, ValueArg<"volume", float>>>;

}  // namespace Valmora::Ostrel::Nodes
