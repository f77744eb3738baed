#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"

namespace Engine {

class AudioSource;
class AudioBackend;

/// The mixer group a sound plays in: the player sets a volume per group (music apart from the
/// game's effects). Sounds at a point play as effects.
enum class AudioGroup : std::uint8_t { Effects = 0, Music = 1, Count };

/// What a record of the silent backend describes.
enum class AudioPlayKind : std::uint8_t {
    Play,         ///< a source started its own clip
    PlayOneShot,  ///< a source played a clip once over whatever it plays
    PlayAtPoint,  ///< a free-standing sound at a point
    Pause,
    UnPause,
    Stop,
};

/// One thing the silent backend heard of.
struct AudioPlayRecord {
    AudioPlayKind kind = AudioPlayKind::Play;
    std::shared_ptr<AudioClip> clip;
    /// The source; empty for a sound at a point (and reads none once the source is destroyed).
    Handle<AudioSource> source;
    /// The volume the sound plays at: the source's volume times the one-shot scale, 0 when muted.
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// The point of a free-standing sound; the source's position otherwise.
    Vector3 position;
    /// Game clock and frame count when it happened.
    float time = 0.0f;
    std::int64_t frame = 0;
};

/// The process's audio output: which backend plays, the voices that sound, the play record.
///
/// Until `InitDevice` succeeds the silent backend is in place, so tests and headless runs never
/// touch the sound device. The silent backend hears every play and records it; the device
/// backend (SDL_mixer) records nothing. Voices advance by the unscaled frame time after every
/// component's `Update`: audio keeps its pace when the game clock is slowed or paused.
class AudioSystem final {
public:
    /// Most sounds at once; a play beyond it replaces the oldest one-shot or point sound.
    static constexpr int kMaxVoices = 32;
    /// The record keeps the latest this many entries.
    static constexpr std::size_t kMaxRecords = 4096;
    /// Identifies a sounding voice; 0 is none. Ids are not reused.
    using VoiceId = std::uint32_t;

    /// Installs a fresh silent backend: stops every voice, closes the device if open, clears the
    /// record and forgets an earlier failure to open the device.
    static void UseSilentBackend();
    /// Opens the sound device. Without one (no driver, no card) it logs one warning, keeps the
    /// silent backend and returns false; later calls return false without another warning.
    static bool InitDevice();
    /// Stops every voice and closes the device (back to the silent backend). Also run at quit.
    static void Shutdown();

    [[nodiscard]] static bool IsDeviceOpen();
    /// "Silent" or "SDL_mixer".
    [[nodiscard]] static std::string_view GetBackendName();

    /// The silent backend's record, oldest first (empty while the device plays).
    [[nodiscard]] static const std::vector<AudioPlayRecord>& GetRecords();
    static void ClearRecords();
    /// Records of kind `kind` whose clip is named `clipName` (any clip when empty).
    [[nodiscard]] static std::size_t CountRecords(AudioPlayKind kind, std::string_view clipName = {});

    /// Scales every voice; [0, 1], 1 by default.
    static void SetMasterVolume(float volume);
    [[nodiscard]] static float GetMasterVolume();
    /// Scales the voices of one group, on top of their own volume and the master volume; [0, 1],
    /// 1 by default. Applies at once to what plays.
    static void SetGroupVolume(AudioGroup group, float volume);
    [[nodiscard]] static float GetGroupVolume(AudioGroup group);
    /// Voices currently sounding or paused.
    [[nodiscard]] static int GetVoiceCount();
    /// Stops every voice of every source and every point sound.
    static void StopAll();

private:
    friend class AudioSource;

    static void Record(AudioPlayKind kind, const std::shared_ptr<AudioClip>& clip, AudioSource* source,
                       float volume, float pitch, bool loop, const Vector3& position);
    static VoiceId StartVoice(AudioSource* source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                              float pitch, bool loop, bool oneShot);
    [[nodiscard]] static bool IsVoiceActive(VoiceId id);
    [[nodiscard]] static float VoiceTime(VoiceId id);
    static void StopVoice(VoiceId id);
    static void StopSourceVoices(const AudioSource& source);
    static void PauseSourceVoices(const AudioSource& source, bool pause);
    static void RefreshSourceVolume(const AudioSource& source);
    static void RescaleSourcePitch(const AudioSource& source, float pitch);
    static void SetVoiceLoop(VoiceId id, bool loop);
    [[nodiscard]] static bool SourceIsSounding(const AudioSource& source);
};

}  // namespace Engine
