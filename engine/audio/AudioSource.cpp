/*
 * Turns a component's settings and calls into voices run by AudioSystem, which is handed the
 * source itself so that it can address its voices together. The source remembers the id of one
 * voice, the one playing its own clip, with 0 for none; one-shots are reached only through the
 * calls that take the whole source. Setters store the value first and then tell AudioSystem, so
 * sounding voices follow. The playback calls also write a play record.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"

namespace Engine {

// Voices are started with a pointer to this source, so they are stopped before it goes away.
AudioSource::~AudioSource() {
    AudioSystem::StopSourceVoices(*this);
}

void AudioSource::VisitFields(FieldVisitor& visit) {
    visit.Field("clip", clip);
    visit.Field("volume", volume);
    visit.Field("pitch", pitch);
    visit.Field("loop", loop);
    visit.Field("mute", mute);
    visit.Field("playOnAwake", playOnAwake);
    visit.Field("group", group);
    Super::VisitFields(visit);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Silences like Stop but writes no record, and clears the pause so that the source does not come
// back paused.
void AudioSource::OnDisable() {
    AudioSystem::StopSourceVoices(*this);
    mainVoice = 0;
    paused = false;
}

void AudioSource::OnDestroy() {
    OnDisable();
}

float AudioSource::EffectiveVolume(float volumeScale) const {
    // The stored volume is clamped again because VisitFields hands out the field directly,
    // bypassing SetVolume. A volume of 0.5 gives 0.25 at scale 0.5 and is capped at 1 at scale 3.
    return mute ? 0.0f : Mathf::Clamp01(Mathf::Clamp01(volume) * volumeScale);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    // Assigning the same clip again leaves it playing. A different clip is not started here; that
    // takes a call to Play.
    if (value == clip) return;
    AudioSystem::StopVoice(mainVoice);
    mainVoice = 0;
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = Mathf::Clamp01(value);
    AudioSystem::RefreshSourceVolume(*this);
}

void AudioSource::SetGroup(AudioGroup value) {
    group = value;
    AudioSystem::RefreshSourceVolume(*this);
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    AudioSystem::RescaleSourcePitch(*this, pitch);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    AudioSystem::SetVoiceLoop(mainVoice, loop);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    AudioSystem::RefreshSourceVolume(*this);
}

void AudioSource::Play() {
    if (!clip) return;
    // The old voice is stopped before the pause is lifted, so only paused one-shots resume.
    AudioSystem::StopVoice(mainVoice);
    if (paused) {
        AudioSystem::PauseSourceVoices(*this, false);
        paused = false;
    }
    mainVoice = AudioSystem::StartVoice(this, clip, 1.0f, pitch, loop, false);
    AudioSystem::Record(AudioPlayKind::Play, clip, this, EffectiveVolume(), pitch, loop, {});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Debug::LogWarning("AudioSource on '" + GetObjectName() + "': PlayOneShot was given no clip");
        return;
    }
    // The voice id is not kept, so SetClip, SetLoop and GetTime do not affect or report one-shots.
    AudioSystem::StartVoice(this, oneShotClip, volumeScale, pitch, false, true);
    AudioSystem::Record(AudioPlayKind::PlayOneShot, oneShotClip, this, EffectiveVolume(volumeScale), pitch,
                        false, {});
}

void AudioSource::Pause() {
    AudioSystem::PauseSourceVoices(*this, true);
    paused = true;
    AudioSystem::Record(AudioPlayKind::Pause, clip, this, EffectiveVolume(), pitch, loop, {});
}

void AudioSource::UnPause() {
    AudioSystem::PauseSourceVoices(*this, false);
    paused = false;
    AudioSystem::Record(AudioPlayKind::UnPause, clip, this, EffectiveVolume(), pitch, loop, {});
}

void AudioSource::Stop() {
    AudioSystem::StopSourceVoices(*this);
    mainVoice = 0;
    paused = false;
    AudioSystem::Record(AudioPlayKind::Stop, clip, this, EffectiveVolume(), pitch, loop, {});
}

bool AudioSource::IsPlaying() const {
    return AudioSystem::SourceIsSounding(*this);
}

float AudioSource::GetTime() const {
    return AudioSystem::VoiceTime(mainVoice);
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                  float volume) {
    if (!clip) return;
    const float level = Mathf::Clamp01(volume);
    // Without a source the voice takes its level directly and a pitch of 1. The position goes only
    // into the record and does not change how the clip sounds.
    AudioSystem::StartVoice(nullptr, clip, level, 1.0f, false, true);
    AudioSystem::Record(AudioPlayKind::PlayAtPoint, clip, nullptr, level, 1.0f, false, position);
}

}  // namespace Engine
