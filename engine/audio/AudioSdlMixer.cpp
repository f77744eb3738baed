// The sound-device backend. The only file of the audio layer that sees SDL.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

constexpr int kChannels = 32;
constexpr std::size_t kMaxPitchedCopies = 8;

/// Incremented on every device open, so samples decoded for an earlier device are decoded again.
/// The device is the process's, whichever world opened it.
std::atomic<std::uint32_t> deviceGeneration{0};

/// A clip's samples in the device's format, plus copies resampled for the pitches it was played at
/// (SDL_mixer has no pitch control of its own).
class ChunkData final : public AudioClip::BackendData {
public:
    ~ChunkData() override { Free(); }

    void Free() {
        for (Pitched& copy : pitched) {
            if (copy.chunk) Mix_FreeChunk(copy.chunk);
        }
        pitched.clear();
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }

    struct Pitched {
        int key = 0;  // pitch in hundredths
        Mix_Chunk* chunk = nullptr;
        std::vector<Sint16> samples;  // the chunk points into these
    };

    Mix_Chunk* chunk = nullptr;
    std::vector<Pitched> pitched;
    std::uint32_t generation = 0;
};

class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend(int outputChannels, Uint16 outputFormat)
        : channels(outputChannels), format(outputFormat) {}

    ~SdlMixerBackend() override {
        Mix_HaltChannel(-1);
        // Clips outlive the device; their samples must be released while the mixer still exists.
        for (const std::weak_ptr<ChunkData>& weak : decoded) {
            if (auto data = weak.lock()) data->Free();
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    [[nodiscard]] std::string_view Name() const override { return "SDL_mixer"; }
    [[nodiscard]] bool RecordsPlays() const override { return false; }

    Channel Start(const AudioClip& clip, float volume, float pitch, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip, pitch);
        if (!chunk) return kNoChannel;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return kNoChannel;
        Mix_Volume(channel, ToMixVolume(volume));
        const std::uint32_t serial = ++serials[static_cast<std::size_t>(channel)];
        return (static_cast<Channel>(serial) << 8) | channel;
    }

    void SetVolume(Channel token, float volume) override {
        if (const int channel = Live(token); channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
    }
    void Pause(Channel token) override {
        if (const int channel = Live(token); channel >= 0) Mix_Pause(channel);
    }
    void Resume(Channel token) override {
        if (const int channel = Live(token); channel >= 0) Mix_Resume(channel);
    }
    void Stop(Channel token) override {
        if (const int channel = Live(token); channel >= 0) {
            Mix_HaltChannel(channel);
            ++serials[static_cast<std::size_t>(channel)];
        }
    }
    void StopAll() override {
        Mix_HaltChannel(-1);
        for (auto& serial : serials) ++serial;
    }

private:
    static int ToMixVolume(float volume) {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // The channel of a token whose sound is still the channel's latest, else -1.
    int Live(Channel token) const {
        if (token < 0) return -1;
        const int channel = static_cast<int>(token & 0xFF);
        if (channel >= kChannels) return -1;
        return serials[static_cast<std::size_t>(channel)] == static_cast<std::uint32_t>(token >> 8) ? channel
                                                                                                    : -1;
    }

    ChunkData* Decode(const AudioClip& clip) {
        std::shared_ptr<AudioClip::BackendData>& slot = clip.GetBackendData();
        auto* data = dynamic_cast<ChunkData*>(slot.get());
        if (data && data->generation == deviceGeneration) return data;
        auto fresh = std::make_shared<ChunkData>();
        fresh->generation = deviceGeneration;
        // A clip without a file (made in code) is silent by design: no error.
        if (!clip.GetFile().empty()) {
            const std::string path = AssetDatabase::Resolve(clip.GetFile()).string();
            fresh->chunk = Mix_LoadWAV(path.c_str());
            if (!fresh->chunk) {
                Debug::LogError("AudioClip '" + clip.GetName() + "': cannot decode " + clip.GetFile() + ": " +
                                Mix_GetError());
            }
        }
        decoded.erase(
            std::remove_if(decoded.begin(), decoded.end(), [](const auto& w) { return w.expired(); }),
            decoded.end());
        decoded.push_back(fresh);
        slot = fresh;
        return fresh.get();
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        ChunkData* data = Decode(clip);
        if (!data->chunk) return nullptr;
        const int key = static_cast<int>(std::lround(pitch * 100.0f));
        if (key == 100 || format != AUDIO_S16SYS) return data->chunk;
        for (const ChunkData::Pitched& copy : data->pitched) {
            if (copy.key == key) return copy.chunk;
        }
        if (data->pitched.size() >= kMaxPitchedCopies) {
            Mix_FreeChunk(data->pitched.front().chunk);
            data->pitched.erase(data->pitched.begin());
        }
        // Linear resampling: a pitch of 2 keeps every second frame, so the copy plays an octave up
        // in half the time.
        const auto* in = reinterpret_cast<const Sint16*>(data->chunk->abuf);
        const std::size_t frames = data->chunk->alen / (sizeof(Sint16) * static_cast<std::size_t>(channels));
        if (frames < 2) return data->chunk;
        const double step = key / 100.0;
        const auto outFrames =
            std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(frames) / step));
        ChunkData::Pitched copy;
        copy.key = key;
        copy.samples.resize(outFrames * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < outFrames; ++i) {
            const double at = static_cast<double>(i) * step;
            const auto i0 = std::min(static_cast<std::size_t>(at), frames - 1);
            const std::size_t i1 = std::min(i0 + 1, frames - 1);
            const double fraction = at - static_cast<double>(i0);
            for (int c = 0; c < channels; ++c) {
                const double a = in[i0 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
                const double b = in[i1 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
                copy.samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                    static_cast<Sint16>(std::lround(a + (b - a) * fraction));
            }
        }
        copy.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                       static_cast<Uint32>(copy.samples.size() * sizeof(Sint16)));
        if (!copy.chunk) return data->chunk;
        data->pitched.push_back(std::move(copy));
        return data->pitched.back().chunk;
    }

    int channels;
    Uint16 format;
    std::array<std::uint32_t, kChannels> serials{};
    std::vector<std::weak_ptr<ChunkData>> decoded;
};

// ---- the sound libraries' own messages --------------------------------------------------------
//
// Without a sound device the libraries under SDL print their own complaints on standard error
// (ALSA a line for every configuration step that failed) before the game can say, in one warning,
// that it plays silently. Their lines go to the game's log as detail instead. Only those raised on
// the thread that opened the device are kept: the log is not made for other threads, and SDL's
// mixing thread reports nothing the player needs.

// The device is the process's; so is the thread that opened it, read from the libraries' threads.
std::atomic<std::thread::id> deviceThread;

void LogLibraryLine(const char* library, const char* text) {
    if (std::this_thread::get_id() != deviceThread.load()) return;
    Debug::Log(std::string(library) + ": " + text);
}

void SdlLogToDebug(void*, int, SDL_LogPriority, const char* message) {
    LogLibraryLine("SDL", message);
}

// ALSA's error handler type; declared here because the game does not build against ALSA itself.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void AlsaToDebug(const char*, int, const char*, int, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    LogLibraryLine("ALSA", text);
}

void RouteSoundLibraryMessages() {
    deviceThread.store(std::this_thread::get_id());
    static std::atomic<bool> routed{false};
    if (routed.exchange(true)) return;
    SDL_LogSetOutputFunction(&SdlLogToDebug, nullptr);
    // SDL loads ALSA when the audio subsystem starts; loading it first hands our handler to the
    // very library SDL then uses. It stays loaded for the rest of the run, with the handler.
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
            set(&AlsaToDebug);
    }
}

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlMixerBackend(std::string& error) {
    RouteSoundLibraryMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // subsystems are counted: this undoes only our init
        return nullptr;
    }
    // Without the Ogg decoder WAV still plays; an Ogg clip then reports its decode error on use.
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    ++deviceGeneration;
    return std::make_unique<SdlMixerBackend>(channels > 0 ? channels : 2, format);
}

}  // namespace Engine
