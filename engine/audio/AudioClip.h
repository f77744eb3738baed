#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace Engine {

/// What the header of a sound file says.
struct AudioFileInfo {
    int frequency = 0;  ///< samples per second per channel
    int channels = 0;
    std::int64_t frames = 0;  ///< samples per channel
    [[nodiscard]] float Length() const {
        return frequency > 0 ? static_cast<float>(static_cast<double>(frames) / frequency) : 0.0f;
    }
};

/// Reads the header of a PCM or float WAV file, or of an Ogg Vorbis or Opus file (the length comes
/// from the last page). Returns false with the reason in `error` when the file cannot be read or
/// is of another kind.
[[nodiscard]] bool ReadAudioFileInfo(const std::filesystem::path& file, AudioFileInfo& info,
                                     std::string& error);

/// A sound: a WAV or Ogg file under the assets folder, named and measured.
///
/// Asset file (`Sounds/Shot.clip.json`): `{"type": "AudioClip", "file": "Sounds/Shot.wav"}`, the
/// path relative to the assets folder; the clip is named after the asset file ("Shot"). Code can
/// also load a sound file directly with `LoadFile`. The header is read when the length is first
/// asked for (or by `ReadInfo`); the samples are decoded only by the device backend, on first play.
class AudioClip final : public Object {
    ENGINE_OBJECT(AudioClip, Object)

public:
    /// Decoded samples kept by the audio backend that played the clip. Opaque to everything else.
    struct BackendData {
        virtual ~BackendData() = default;
    };

    AudioClip() = default;

    /// A clip of a known length with no file behind it: it plays silently on every backend
    /// (tests, placeholder content).
    [[nodiscard]] static std::shared_ptr<AudioClip> CreateSilent(const std::string& clipName,
                                                                 float lengthSeconds, int frequency = 44100,
                                                                 int channels = 1);
    /// The clip of a .wav or .ogg file under the assets folder, named after the file's stem;
    /// cached per path. Null after logging an error when the header cannot be read.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadFile(std::string_view assetPath);

    /// The sound file, relative to the assets folder (persisted as "file").
    [[nodiscard]] const std::string& GetFile() const { return file; }
    void SetFile(std::string assetPath);

    /// Reads the header if not done yet. False when the file is missing or not a sound; the
    /// reason is in `GetLoadError()`.
    bool ReadInfo() const;
    /// Length in seconds; 0 when the header cannot be read.
    [[nodiscard]] float GetLength() const;
    [[nodiscard]] int GetFrequency() const;
    [[nodiscard]] int GetChannels() const;
    [[nodiscard]] std::int64_t GetSamples() const;
    [[nodiscard]] const std::string& GetLoadError() const { return loadError; }

    /// The backend's decoded form of this clip (the backend sets and reads it).
    [[nodiscard]] std::shared_ptr<BackendData>& GetBackendData() const { return backendData; }

    void VisitFields(FieldVisitor& visit) override;

private:
    std::string file;
    mutable bool infoRead = false;
    mutable bool readable = false;
    mutable AudioFileInfo info;
    mutable std::string loadError;
    mutable std::shared_ptr<BackendData> backendData;
};

}  // namespace Engine
