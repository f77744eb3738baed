#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Enum.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Plays sounds from a game object: its own clip (`Play`, looping for music) and any number of
/// overlapping one-shots (`PlayOneShot`). Persisted fields: "clip", "volume" (1), "pitch" (1),
/// "loop" (false), "mute" (false), "playOnAwake" (true), "group" (Effects: the mixer group whose
/// volume the player sets, see `AudioSystem::SetGroupVolume`).
///
/// With `playOnAwake` the source starts its clip each time it becomes active and enabled;
/// becoming inactive or disabled silences everything it plays. Volume and mute changes apply at
/// once to what is playing; a pitch change rescales the remaining time (the device backend hears
/// it from the next play on).
class AudioSource final : public Component {
    ENGINE_OBJECT(AudioSource, Component)

public:
    AudioSource() = default;
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<AudioClip>& GetClip() const { return clip; }
    /// Changing the clip stops the source's own clip (one-shots keep playing).
    void SetClip(std::shared_ptr<AudioClip> value);
    /// In [0, 1]; values outside are clamped.
    [[nodiscard]] float GetVolume() const { return volume; }
    void SetVolume(float value);
    /// Playback rate: 2 is an octave up and twice as fast. 0 holds the sound where it is;
    /// a negative pitch plays at its magnitude (sounds are not played backwards).
    [[nodiscard]] float GetPitch() const { return pitch; }
    void SetPitch(float value);
    [[nodiscard]] bool GetLoop() const { return loop; }
    void SetLoop(bool value);
    [[nodiscard]] bool GetMute() const { return mute; }
    void SetMute(bool value);
    [[nodiscard]] AudioGroup GetGroup() const { return group; }
    void SetGroup(AudioGroup value);
    [[nodiscard]] bool GetPlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    /// Starts the clip from the beginning (restarting it if it plays) and resumes paused one-shots.
    /// Nothing happens without a clip.
    void Play();
    /// Plays `oneShotClip` once at `volumeScale` times the source's volume, over whatever the
    /// source plays; a null clip logs a warning.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    /// Holds every sound of the source where it is.
    void Pause();
    /// Resumes what `Pause` held.
    void UnPause();
    /// Stops the clip and every one-shot of the source.
    void Stop();
    /// Whether anything of the source sounds: its clip or a one-shot, not paused.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const { return paused; }
    /// Seconds into the source's own clip; 0 when it does not play.
    [[nodiscard]] float GetTime() const;

    /// Plays `clip` once at `position`, on no source, at `volume`. Nothing happens for a null clip.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                float volume = 1.0f);

    /// Volume a voice of this source plays at before the master volume (0 when muted).
    [[nodiscard]] float EffectiveVolume(float volumeScale = 1.0f) const;

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    AudioGroup group = AudioGroup::Effects;

    AudioSystem::VoiceId mainVoice = 0;
    bool paused = false;
};

}  // namespace Engine

ENGINE_ENUM(Engine::AudioGroup, {"Effects", Engine::AudioGroup::Effects},
            {"Music", Engine::AudioGroup::Music})
