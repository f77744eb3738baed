#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AudioClip;

/// Where sounds go: a sound device or nowhere. The audio system keeps the logical voices (what
/// plays, for how long, paused or not) itself, the same for every backend, so `IsPlaying` and the
/// play record never depend on whether a device exists. A backend only makes the voices audible.
///
/// Channel tokens are opaque: a backend hands one out per started sound and ignores tokens of
/// sounds that have since ended, so a late stop never silences a newer sound on a reused channel.
class AudioBackend {
public:
    using Channel = std::int64_t;
    static constexpr Channel kNoChannel = -1;

    virtual ~AudioBackend() = default;
    [[nodiscard]] virtual std::string_view Name() const = 0;
    /// Whether the audio system should record every play (the silent backend does).
    [[nodiscard]] virtual bool RecordsPlays() const = 0;
    /// Starts `clip` at `volume` in [0, 1] and `pitch` (> 0), looping or once. `kNoChannel` when it
    /// cannot be heard (no samples, no free channel).
    virtual Channel Start(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(Channel channel, float volume) = 0;
    virtual void Pause(Channel channel) = 0;
    virtual void Resume(Channel channel) = 0;
    virtual void Stop(Channel channel) = 0;
    virtual void StopAll() = 0;
};

/// Opens the sound device through SDL_mixer. Null, with the reason in `error`, when there is no
/// usable device; SDL's audio subsystem is then left as it was found.
[[nodiscard]] std::unique_ptr<AudioBackend> OpenSdlMixerBackend(std::string& error);

}  // namespace Engine
