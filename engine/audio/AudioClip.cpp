/*
 * Measures WAV and Ogg sound files from their raw bytes and keeps the result in clips that read it
 * lazily. A file is loaded whole, told apart by its leading signature and passed to the WAV or Ogg
 * parser, which derives rate, channels and frame count without decoding samples. The getters go
 * through ReadInfo, which does this once per assigned file and remembers failure as well as
 * success. LoadFile adds a per-world cache of weak references, so callers naming the same path
 * share one clip while somebody holds it.
 */
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of `p` matters: 44 AC 00 00 in hex gives 44100. The caller must have checked that four bytes are
// there.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint64_t ReadU64(const unsigned char* p) {
    return static_cast<std::uint64_t>(ReadU32(p)) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
}

// Expects the caller to have matched the 12-byte RIFF/WAVE header. `info` is written only on
// success.
bool ReadWav(const std::vector<unsigned char>& bytes, AudioFileInfo& info, std::string& error) {
    // RIFF header, then chunks; only "fmt " and "data" matter, in whatever order they come.
    std::size_t at = 12;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    bool haveFormat = false;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = ReadU32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 24 bytes after the chunk start, so both the declared size
            // and the bytes present must cover them.
            if (size < 16 || at + 8 + 16 > bytes.size()) {
                error = "the WAV format chunk is cut short";
                return false;
            }
            const std::uint16_t format = ReadU16(chunk + 8);
            // 1 is PCM, 3 is float and 0xFFFE is the extensible form, whose inner sample type is
            // not examined here.
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error = "the WAV file is compressed (format " + std::to_string(format) +
                        "); use PCM or float samples";
                return false;
            }
            channels = ReadU16(chunk + 10);
            frequency = static_cast<int>(ReadU32(chunk + 12));
            // Bytes per frame, all channels together: 4 for 16-bit stereo.
            blockAlign = ReadU16(chunk + 20);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The rate is stored unsigned; one beyond the int range reads as negative here.
            if (!haveFormat || blockAlign == 0 || channels == 0 || frequency <= 0) {
                error = "the WAV data chunk comes before a valid format chunk";
                return false;
            }
            // A writer that streamed the file may leave the size open; the bytes present count.
            const std::size_t available = bytes.size() - (at + 8);
            // With a block size of 4, 176400 data bytes make 44100 frames; a trailing partial
            // frame is dropped by the division.
            const std::size_t dataSize = std::min<std::size_t>(size, available);
            info.channels = channels;
            info.frequency = frequency;
            info.frames = static_cast<std::int64_t>(dataSize / static_cast<std::size_t>(blockAlign));
            return true;
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 advances
        // 14 bytes, 8 for the chunk header, 5 of content and 1 of padding.
        at += 8 + size + (size & 1u);
    }
    error = "the WAV file has no data chunk";
    return false;
}

bool ReadOgg(const std::vector<unsigned char>& bytes, AudioFileInfo& info, std::string& error) {
    // First page: the identification packet gives channels and rate.
    if (bytes.size() < 28) {
        error = "the Ogg file is cut short";
        return false;
    }
    const std::size_t segments = bytes[26];
    // The fixed page header is 27 bytes, followed by a table of one byte per segment, so a page
    // with one segment has its packet at byte 28. The 19 bytes required after that cover every
    // field read below.
    const std::size_t body = 27 + segments;
    if (bytes.size() < body + 19) {
        error = "the Ogg file is cut short";
        return false;
    }
    const unsigned char* packet = bytes.data() + body;
    std::int64_t preSkip = 0;
    if (packet[0] == 0x01 && std::memcmp(packet + 1, "vorbis", 6) == 0) {
        info.channels = packet[11];
        info.frequency = static_cast<int>(ReadU32(packet + 12));
    } else if (std::memcmp(packet, "OpusHead", 8) == 0) {
        info.channels = packet[9];
        info.frequency = 48000;  // Opus positions always count 48 kHz samples
        // Samples the decoder discards at the start; they count in the granule position but not in
        // the length.
        preSkip = ReadU16(packet + 10);
    } else {
        error = "the Ogg file holds neither Vorbis nor Opus audio";
        return false;
    }
    // Last page: its granule position is the number of samples per channel.
    for (std::size_t at = bytes.size() >= 27 ? bytes.size() - 27 : 0;; --at) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
            const auto granule = static_cast<std::int64_t>(ReadU64(bytes.data() + at + 6));
            info.frames = granule > preSkip ? granule - preSkip : 0;
            break;
        }
        if (at == 0) {
            error = "the Ogg file has no final page";
            return false;
        }
    }
    // `info` may be partly filled when this fails, so callers must go by the return value.
    if (info.channels <= 0 || info.frequency <= 0) {
        error = "the Ogg stream header gives no channels or rate";
        return false;
    }
    return true;
}

}  // namespace

bool ReadAudioFileInfo(const std::filesystem::path& file, AudioFileInfo& info, std::string& error) {
    // A folder opens as a stream and reads as nothing, which would be reported as a wrong format.
    std::error_code folderError;
    if (std::filesystem::is_directory(file, folderError)) {
        error = file.string() + " is a folder, not a sound file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        return ReadWav(bytes, info, error);
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOgg(bytes, info, error);
    error = file.string() + " is neither a WAV nor an Ogg file";
    return false;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(const std::string& clipName, float lengthSeconds,
                                                   int frequency, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(clipName);
    // Marking the header as read keeps ReadInfo from failing on the empty file name.
    clip->infoRead = true;
    clip->readable = true;
    clip->info.frequency = frequency;
    clip->info.channels = channels;
    // Multiplied in double and truncated: 0.5 seconds at 44100 gives 22050 frames.
    clip->info.frames = static_cast<std::int64_t>(static_cast<double>(lengthSeconds) * frequency);
    return clip;
}

namespace {

// The clips a world has read by file, alive while something holds them.
struct ClipsByFile {
    static constexpr WorldStage kWorldStage = WorldStage::Assets;
    std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
};

}  // namespace

// The key is the path text as given, so two spellings of one path make two clips.
std::shared_ptr<AudioClip> AudioClip::LoadFile(std::string_view assetPath) {
    auto& cache = World::Current().Get<ClipsByFile>().clips;
    const std::string key(assetPath);
    if (auto it = cache.find(key); it != cache.end()) {
        // An expired entry falls through and is overwritten below once the new clip has been read.
        if (auto alive = it->second.lock()) return alive;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->SetFile(key);
    std::string stem = std::filesystem::path(key).filename().string();
    // Cuts at the first dot, so "Shot.loud.wav" is named "Shot".
    if (auto dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
    clip->SetName(stem);
    if (!clip->ReadInfo()) {
        Debug::LogError(key + ": " + clip->GetLoadError());
        // A failed clip is not cached, so the next call tries the file again.
        return nullptr;
    }
    cache[key] = clip;
    return clip;
}

// Drops everything derived from the old file, including the backend's decoded samples, so that the
// next use measures and decodes the new one.
void AudioClip::SetFile(std::string assetPath) {
    file = std::move(assetPath);
    infoRead = false;
    readable = false;
    info = AudioFileInfo{};
    loadError.clear();
    backendData.reset();
}

bool AudioClip::ReadInfo() const {
    if (infoRead) return readable;
    // Set before the attempt so that a failure is remembered too; the file is not opened again
    // until SetFile clears the flag.
    infoRead = true;
    if (file.empty()) {
        loadError = "the clip names no sound file";
        readable = false;
        return false;
    }
    readable = ReadAudioFileInfo(AssetDatabase::Resolve(file), info, loadError);
    return readable;
}

// Like the other getters below, the first call may read the file from disk; later calls use the
// stored result.
float AudioClip::GetLength() const {
    return ReadInfo() ? info.Length() : 0.0f;
}
int AudioClip::GetFrequency() const {
    return ReadInfo() ? info.frequency : 0;
}
int AudioClip::GetChannels() const {
    return ReadInfo() ? info.channels : 0;
}
std::int64_t AudioClip::GetSamples() const {
    return ReadInfo() ? info.frames : 0;
}

void AudioClip::VisitFields(FieldVisitor& visit) {
    visit.Field("file", file);
    Super::VisitFields(visit);
}

}  // namespace Engine
