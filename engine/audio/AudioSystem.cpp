/*
 * Keeps a fixed table of voices for each world and plays them through a backend that is either
 * silent and recording or a real device. Starting a sound claims a slot, fills in its timing and
 * hands the clip to the backend at a volume combined from source, group and master. From then on
 * the table decides when a sound is over: AfterUpdate advances the positions and frees voices that
 * reach their end. The static functions reach this state through World::Current(), and callers
 * hold voices by id, so an id whose voice has ended finds nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

/// Hears everything, plays nothing: headless runs and tests.
class SilentAudioBackend final : public AudioBackend {
public:
    [[nodiscard]] std::string_view Name() const override { return "Silent"; }
    [[nodiscard]] bool RecordsPlays() const override { return true; }
    // Each start yields a new number, beginning at 1. Nothing is kept behind it, since the other
    // calls ignore their channel.
    Channel Start(const AudioClip&, float, float, bool) override { return ++lastChannel; }
    void SetVolume(Channel, float) override {}
    void Pause(Channel) override {}
    void Resume(Channel) override {}
    void Stop(Channel) override {}
    void StopAll() override {}

private:
    Channel lastChannel = 0;
};

// One slot of the table. Assigning Voice{} is how a slot is freed, so the defaults must keep
// describing a free one. The slot shares ownership of its clip but not of its source.
struct Voice {
    AudioSystem::VoiceId id = 0;  // 0: free
    AudioSource* source = nullptr;
    Handle<AudioSource> sourceHandle;  // catches a source freed without its hooks
    std::shared_ptr<AudioClip> clip;
    AudioBackend::Channel channel = AudioBackend::kNoChannel;
    float length = 0.0f;
    float position = 0.0f;  // seconds into the clip
    float rate = 1.0f;      // clip seconds per real second
    float volumeScale = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
};

// Only the size of the pitch counts: -2 moves through the clip at 2 clip seconds per second, and 0
// holds the position still.
float PlayRate(float pitch) {
    return std::fabs(pitch);
}

// Limits what the backend is asked for: 0 becomes 0.05, -1.5 becomes 1.5 and 5 becomes 3.
float BackendPitch(float pitch) {
    return Mathf::Clamp(std::fabs(pitch), 0.05f, 3.0f);
}

class AudioVoices final : public EngineSystem {
public:
    [[nodiscard]] int Order() const override { return 300; }
    [[nodiscard]] const char* DisplayName() const override { return "audio"; }

    void AfterUpdate(float deltaTime) override {
        (void)deltaTime;
        const float elapsed = Time::GetUnscaledDeltaTime();
        for (Voice& voice : voices) {
            if (voice.id == 0) continue;
            // Tested before the pause check so that a paused voice is also freed once its source
            // is destroyed. Point sounds have no source and skip this.
            if (voice.source && voice.sourceHandle.IsDestroyed()) {
                Free(voice);
                continue;
            }
            if (voice.paused) continue;
            voice.position += elapsed * voice.rate;
            if (voice.position < voice.length) continue;
            if (voice.loop) {
                // Keeps the overshoot so a loop does not drift: a 2 s clip that reaches 2.1 goes
                // on from 0.1. A zero length is left out because fmod by zero gives NaN.
                if (voice.length > 0.0f) voice.position = std::fmod(voice.position, voice.length);
            } else {
                Free(voice);
            }
        }
    }

    // The channel has to be stopped before the reset, which wipes its number. The slot stays in
    // the table, so freeing while looping over the voices is fine.
    void Free(Voice& voice) {
        if (voice.channel != AudioBackend::kNoChannel) backend->Stop(voice.channel);
        voice = Voice{};
    }

    void FreeAll() {
        for (Voice& voice : voices) {
            if (voice.id != 0) Free(voice);
        }
    }

    // Id 0 needs its own check, because every free slot carries it and would be returned as a
    // match.
    Voice* Find(AudioSystem::VoiceId id) {
        if (id == 0) return nullptr;
        for (Voice& voice : voices) {
            if (voice.id == id) return &voice;
        }
        return nullptr;
    }

    // Returns a slot with id 0, or null when all slots are taken by sources' own clips. The caller
    // must set the id to claim the slot.
    Voice* Allocate() {
        for (Voice& voice : voices) {
            if (voice.id == 0) return &voice;
        }
        // Full: give up the one-shot or point sound that has played longest; a source's own
        // clip (music) is never taken.
        Voice* oldest = nullptr;
        for (Voice& voice : voices) {
            // Age is the position in clip seconds, so a voice at 6 goes before one at 5 whatever
            // their rates. On a tie the earlier slot goes.
            if ((voice.oneShot || !voice.source) && (!oldest || voice.position > oldest->position))
                oldest = &voice;
        }
        if (oldest) Free(*oldest);
        return oldest;
    }

    // Runs its body once per state, so the system is added and the quit handler subscribed a
    // single time, on the first voice or opened device.
    void EnsureAdded() {
        if (added) return;
        EngineSystems::Add(this);
        EngineSystems::Quitting().Subscribe([] { AudioSystem::Shutdown(); });
        added = true;
    }

    // Never null: it starts silent and is replaced only by a backend that exists, so callers use
    // it unchecked.
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    // Created at full size and never resized, which keeps the pointers from Find and Allocate
    // valid.
    std::vector<Voice> voices = std::vector<Voice>(AudioSystem::kMaxVoices);
    std::vector<AudioPlayRecord> records;
    AudioSystem::VoiceId lastId = 0;
    float masterVolume = 1.0f;
    // One starting value per group. A group added to the enum without a value here would start at
    // 0, which is mute.
    std::array<float, static_cast<std::size_t>(AudioGroup::Count)> groupVolumes{1.0f, 1.0f};
    // Set when opening fails, so InitDevice does not try again until UseSilentBackend clears it.
    bool deviceFailed = false;
    bool added = false;
};

// The current world's voices and backend.
AudioVoices& State() {
    return World::Current().Get<AudioVoices>();
}

// Multiplies the three levels, then clamps: a source at 0.8 in a group at 0.5 under a master of
// 0.5 gives 0.2. A voice without a source uses its own scale and the Effects group.
float Output(const Voice& voice) {
    const float sourceVolume =
        voice.source ? voice.source->EffectiveVolume(voice.volumeScale) : voice.volumeScale;
    const AudioGroup group = voice.source ? voice.source->GetGroup() : AudioGroup::Effects;
    return Mathf::Clamp01(sourceVolume * State().groupVolumes[static_cast<std::size_t>(group)] *
                          State().masterVolume);
}

void RefreshAllVoices() {
    AudioVoices& state = State();
    for (const Voice& voice : state.voices) {
        if (voice.id != 0 && voice.channel != AudioBackend::kNoChannel)
            state.backend->SetVolume(voice.channel, Output(voice));
    }
}

}  // namespace

// ---- backends ---------------------------------------------------------------------------------

void AudioSystem::UseSilentBackend() {
    AudioVoices& state = State();
    // Voices go first, while the backend that issued their channels is still there to stop them.
    state.FreeAll();
    state.backend = std::make_unique<SilentAudioBackend>();
    state.records.clear();
    state.records.reserve(256);
    state.deviceFailed = false;
}

bool AudioSystem::InitDevice() {
    AudioVoices& state = State();
    if (IsDeviceOpen()) return true;
    if (state.deviceFailed) return false;
    std::string error;
    std::unique_ptr<AudioBackend> device = OpenSdlMixerBackend(error);
    if (!device) {
        state.deviceFailed = true;
        Debug::LogWarning("Audio: no sound device (" + error + "); the game plays silently");
        return false;
    }
    state.EnsureAdded();
    // The old voices hold channel numbers of the silent backend, which must not be passed to the
    // device.
    state.FreeAll();
    state.backend = std::move(device);
    state.records.clear();
    return true;
}

// If the silent backend is already in place it is kept, and the play record with it. Volumes are
// untouched in either case.
void AudioSystem::Shutdown() {
    AudioVoices& state = State();
    state.FreeAll();
    if (!state.backend->RecordsPlays()) state.backend = std::make_unique<SilentAudioBackend>();
}

bool AudioSystem::IsDeviceOpen() {
    return !State().backend->RecordsPlays();
}

std::string_view AudioSystem::GetBackendName() {
    return State().backend->Name();
}

// ---- record -----------------------------------------------------------------------------------

const std::vector<AudioPlayRecord>& AudioSystem::GetRecords() {
    return State().records;
}

void AudioSystem::ClearRecords() {
    State().records.clear();
}

std::size_t AudioSystem::CountRecords(AudioPlayKind kind, std::string_view clipName) {
    std::size_t count = 0;
    for (const AudioPlayRecord& record : State().records) {
        if (record.kind != kind) continue;
        // A record without a clip counts only when no name is asked for.
        if (clipName.empty() || (record.clip && record.clip->GetName() == clipName)) ++count;
    }
    return count;
}

void AudioSystem::Record(AudioPlayKind kind, const std::shared_ptr<AudioClip>& clip, AudioSource* source,
                         float volume, float pitch, bool loop, const Vector3& position) {
    AudioVoices& state = State();
    if (!state.backend->RecordsPlays()) return;
    // At 4096 entries the oldest 2048 are erased and the new one becomes number 2049, so
    // references to single records do not survive later plays.
    if (state.records.size() >= kMaxRecords) {
        // Drop the older half at once so long headless runs pay for this rarely.
        state.records.erase(state.records.begin(),
                            state.records.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    }
    AudioPlayRecord record;
    record.kind = kind;
    record.clip = clip;
    record.source = Handle<AudioSource>(source);
    record.volume = volume;
    record.pitch = pitch;
    record.loop = loop;
    record.position = source ? source->GetTransform().GetPosition() : position;
    record.time = Time::GetTime();
    record.frame = Time::GetFrameCount();
    state.records.push_back(std::move(record));
}

// ---- voices -----------------------------------------------------------------------------------

void AudioSystem::SetMasterVolume(float volume) {
    // Stored before the refresh, because Output reads it back from the state.
    State().masterVolume = Mathf::Clamp01(volume);
    RefreshAllVoices();
}

float AudioSystem::GetMasterVolume() {
    return State().masterVolume;
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    // Count is not a group and would index past the end of the array.
    if (group >= AudioGroup::Count) return;
    State().groupVolumes[static_cast<std::size_t>(group)] = Mathf::Clamp01(volume);
    RefreshAllVoices();
}

float AudioSystem::GetGroupVolume(AudioGroup group) {
    if (group >= AudioGroup::Count) return 1.0f;
    return State().groupVolumes[static_cast<std::size_t>(group)];
}

int AudioSystem::GetVoiceCount() {
    const auto& voices = State().voices;
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.id != 0; }));
}

void AudioSystem::StopAll() {
    State().FreeAll();
}

// The clip must not be null, as it is dereferenced here; a null source means a point sound.
// Returns 0 when no slot can be had.
AudioSystem::VoiceId AudioSystem::StartVoice(AudioSource* source, const std::shared_ptr<AudioClip>& clip,
                                             float volumeScale, float pitch, bool loop, bool oneShot) {
    AudioVoices& state = State();
    state.EnsureAdded();
    Voice* voice = state.Allocate();
    if (!voice) return 0;
    voice->id = ++state.lastId;
    // After 4294967295 the counter wraps to 0, and this second step moves it on to 1.
    if (voice->id == 0) voice->id = ++state.lastId;  // 0 marks a free voice
    voice->source = source;
    voice->sourceHandle = Handle<AudioSource>(source);
    voice->clip = clip;
    voice->length = clip->GetLength();
    voice->position = 0.0f;
    voice->rate = PlayRate(pitch);
    voice->volumeScale = volumeScale;
    voice->loop = loop;
    voice->oneShot = oneShot;
    voice->paused = false;
    // Comes last because Output reads the source and scale set above. If this yields kNoChannel,
    // the voice still holds its slot and runs its time.
    voice->channel = state.backend->Start(*clip, Output(*voice), BackendPitch(pitch), loop);
    return voice->id;
}

bool AudioSystem::IsVoiceActive(VoiceId id) {
    return State().Find(id) != nullptr;
}

// An ended voice reads 0, just like one that has only started; IsVoiceActive tells them apart.
float AudioSystem::VoiceTime(VoiceId id) {
    const Voice* voice = State().Find(id);
    return voice ? voice->position : 0.0f;
}

void AudioSystem::StopVoice(VoiceId id) {
    AudioVoices& state = State();
    if (Voice* voice = state.Find(id)) state.Free(*voice);
}

// Matches by address and takes the source's one-shots along with its own clip.
void AudioSystem::StopSourceVoices(const AudioSource& source) {
    AudioVoices& state = State();
    for (Voice& voice : state.voices) {
        if (voice.id != 0 && voice.source == &source) state.Free(voice);
    }
}

void AudioSystem::PauseSourceVoices(const AudioSource& source, bool pause) {
    AudioVoices& state = State();
    for (Voice& voice : state.voices) {
        // Voices already in the wanted state are skipped, so the backend is not told twice.
        if (voice.id == 0 || voice.source != &source || voice.paused == pause) continue;
        voice.paused = pause;
        if (voice.channel == AudioBackend::kNoChannel) continue;
        if (pause) {
            state.backend->Pause(voice.channel);
        } else {
            state.backend->Resume(voice.channel);
        }
    }
}

void AudioSystem::RefreshSourceVolume(const AudioSource& source) {
    AudioVoices& state = State();
    for (const Voice& voice : state.voices) {
        if (voice.id != 0 && voice.source == &source && voice.channel != AudioBackend::kNoChannel) {
            state.backend->SetVolume(voice.channel, Output(voice));
        }
    }
}

// The position reached so far stays; only the pace from the next advance changes.
void AudioSystem::RescaleSourcePitch(const AudioSource& source, float pitch) {
    for (Voice& voice : State().voices) {
        if (voice.id != 0 && voice.source == &source) voice.rate = PlayRate(pitch);
    }
}

// With looping turned off, the current pass runs to its end and AfterUpdate then frees the voice.
void AudioSystem::SetVoiceLoop(VoiceId id, bool loop) {
    if (Voice* voice = State().Find(id)) voice->loop = loop;
}

// Paused voices do not count here, though IsVoiceActive still reports them.
bool AudioSystem::SourceIsSounding(const AudioSource& source) {
    const auto& voices = State().voices;
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& v) { return v.id != 0 && v.source == &source && !v.paused; });
}

}  // namespace Engine
