/*
 * Checks audio playback, first on a silent backend that records each request and needs no sound
 * device, then on the SDL_mixer backend with a dummy driver. Sources start voices, Frame moves
 * time forward, and the tests compare voice counts, playback positions and records with clip
 * lengths known beforehand. Separate tests build small Ogg and WAV files byte by byte to check how
 * lengths are read from headers and how bad files are refused. Others cover loading clips and
 * scenes from fixture files.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using Engine::AudioClip;
using Engine::AudioPlayKind;
using Engine::AudioSource;
using Engine::AudioSystem;

class AudioTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Engine::RegisterAudioTypes();
        // Chosen before any source exists, so plays are recorded from the start and no hardware is
        // opened.
        AudioSystem::UseSilentBackend();
        // The timing tests build on these lengths: 2 s for the music and 0.5 s for the shot.
        music = AudioClip::CreateSilent("Music", 2.0f);
        shot = AudioClip::CreateSilent("Shot", 0.5f);
    }

    // Play-on-awake is switched off so that voices and records come only from the test's own
    // calls. Without a clip the source can still play one-shots, which bring their own.
    AudioSource& MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr) {
        auto& object = scene->CreateGameObject(name);
        auto& source = object.AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(std::move(clip));
        return source;
    }

    std::shared_ptr<AudioClip> music;
    std::shared_ptr<AudioClip> shot;
};

TEST_F(AudioTest, SilentBackendRecordsEveryPlayWithClipSourceVolumeAndTime) {
    AudioSource& source = MakeSource("Gun", music);
    source.GetTransform().SetPosition({4.0f, 0.0f, 2.0f});
    source.SetVolume(0.5f);
    source.SetLoop(true);
    // One frame runs before the first play, so the record can be checked against frame 1.
    Frame(0.25f);

    source.Play();
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 gives the 0.25 expected in
    // the second record.
    source.PlayOneShot(shot, 0.5f);
    // Muting does not suppress the play; it is still recorded, with volume 0.
    source.SetMute(true);
    source.PlayOneShot(shot);
    // Belongs to no source, so its record has an empty source handle, the given position and the
    // unscaled volume of 0.8.
    AudioSource::PlayClipAtPoint(shot, {1.0f, 2.0f, 3.0f}, 0.8f);

    const auto& records = AudioSystem::GetRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].kind, AudioPlayKind::Play);
    EXPECT_EQ(records[0].clip, music);
    EXPECT_EQ(records[0].source, &source);
    EXPECT_FLOAT_EQ(records[0].volume, 0.5f);
    EXPECT_TRUE(records[0].loop);
    EXPECT_EQ(records[0].position, (Engine::Vector3{4.0f, 0.0f, 2.0f}));
    EXPECT_FLOAT_EQ(records[0].time, Engine::Time::GetTime());
    EXPECT_EQ(records[0].frame, 1);

    EXPECT_EQ(records[1].kind, AudioPlayKind::PlayOneShot);
    EXPECT_FLOAT_EQ(records[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(records[2].volume, 0.0f);  // muted

    EXPECT_EQ(records[3].kind, AudioPlayKind::PlayAtPoint);
    EXPECT_TRUE(records[3].source.IsEmpty());
    EXPECT_EQ(records[3].position, (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(records[3].volume, 0.8f);

    // Counts by kind and clip name: the muted one-shot is included, while the play at a point is
    // left out although it uses the same clip.
    EXPECT_EQ(AudioSystem::CountRecords(AudioPlayKind::PlayOneShot, "Shot"), 2u);
    EXPECT_EQ(AudioSystem::CountRecords(AudioPlayKind::PlayOneShot, "Music"), 0u);
}

TEST_F(AudioTest, OneShotsOverlapAndEndAfterTheirLengthWhileALoopKeepsPlaying) {
    AudioSource& gun = MakeSource("Gun");
    // Each one-shot gets a voice of its own instead of restarting the last, so three of them and
    // the radio make four.
    for (int i = 0; i < 3; ++i) gun.PlayOneShot(shot);
    AudioSource& radio = MakeSource("Radio", music);
    radio.SetLoop(true);
    radio.Play();
    EXPECT_EQ(AudioSystem::GetVoiceCount(), 4);
    EXPECT_TRUE(gun.IsPlaying());

    Frame(0.25f);
    EXPECT_TRUE(gun.IsPlaying());
    // The second quarter second brings the shots to exactly their 0.5 s, which already counts as
    // ended. Only the radio's voice is left.
    Frame(0.25f);
    EXPECT_FALSE(gun.IsPlaying());
    EXPECT_EQ(AudioSystem::GetVoiceCount(), 1);

    for (int i = 0; i < 10; ++i) Frame(0.25f);  // 2.5 s into a 2 s clip
    EXPECT_TRUE(radio.IsPlaying());
    // The radio also ran during the two frames above, so it has played 0.5 + 2.5 = 3.0 s, which
    // wraps to 1.0 s in a 2 s loop.
    EXPECT_FLOAT_EQ(radio.GetTime(), 1.0f);

    // Clearing the loop affects the voice already playing: the remaining 1.0 s passes in two
    // frames and it ends instead of wrapping again.
    radio.SetLoop(false);
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_FALSE(radio.IsPlaying());
}

TEST_F(AudioTest, PitchScalesTheTimeASoundTakes) {
    AudioSource& gun = MakeSource("Gun");
    // At double pitch the 0.5 s shot lasts 0.5 / 2 = 0.25 s, a single frame.
    gun.SetPitch(2.0f);
    gun.PlayOneShot(shot);
    Frame(0.25f);
    EXPECT_FALSE(gun.IsPlaying());

    // At half pitch it lasts 0.5 / 0.5 = 1 s, so it still plays after 0.75 s and ends with the
    // next quarter.
    gun.SetPitch(0.5f);
    gun.PlayOneShot(shot);
    Frame(0.5f);
    Frame(0.25f);
    EXPECT_TRUE(gun.IsPlaying());
    Frame(0.25f);
    EXPECT_FALSE(gun.IsPlaying());
}

TEST_F(AudioTest, PauseHoldsEverySoundOfTheSourceAndStopEndsThem) {
    AudioSource& radio = MakeSource("Radio", music);
    radio.Play();
    radio.PlayOneShot(shot);
    Frame(0.25f);
    // Pausing holds the clip and the one-shot alike. The one-shot has 0.25 s left, so the full
    // second of frames below would end it if it were still running.
    radio.Pause();
    EXPECT_FALSE(radio.IsPlaying());
    EXPECT_TRUE(radio.IsPaused());
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    // Paused voices still count as voices, although IsPlaying is false.
    EXPECT_EQ(AudioSystem::GetVoiceCount(), 2);
    EXPECT_FLOAT_EQ(radio.GetTime(), 0.25f);

    radio.UnPause();
    // The music moves on from where it was held, 0.25 + 0.25 = 0.5 s, and the one-shot reaches its
    // end in this same frame.
    Frame(0.25f);
    EXPECT_TRUE(radio.IsPlaying());
    EXPECT_FLOAT_EQ(radio.GetTime(), 0.5f);

    radio.Stop();
    EXPECT_FALSE(radio.IsPlaying());
    EXPECT_EQ(AudioSystem::GetVoiceCount(), 0);
    // Records count calls and not voices: a single Pause held two sounds and left one record.
    EXPECT_EQ(AudioSystem::CountRecords(AudioPlayKind::Pause), 1u);
    EXPECT_EQ(AudioSystem::CountRecords(AudioPlayKind::UnPause), 1u);
    EXPECT_EQ(AudioSystem::CountRecords(AudioPlayKind::Stop), 1u);
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEveryActivationAndDeactivationSilences) {
    // The music of the menu: a looping source on a child object that is switched on and off.
    auto& holder = scene->CreateGameObject("Music");
    // Inactive before the source is added, so the clip and the loop flag are in place when
    // activation triggers the first play. Play-on-awake is left at its default here.
    holder.SetActive(false);
    auto& source = holder.AddComponent<AudioSource>();
    source.SetClip(music);
    source.SetLoop(true);
    EXPECT_EQ(AudioSystem::CountRecords(AudioPlayKind::Play), 0u);

    holder.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Switching the object off ends the voice instead of pausing it, so the next activation starts
    // a new play and the count reaches 2.
    holder.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(AudioSystem::GetVoiceCount(), 0);
    holder.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(AudioSystem::CountRecords(AudioPlayKind::Play, "Music"), 2u);

    // A looping voice has no end of its own, so destroying its source has to remove it.
    Engine::DestroyImmediate(&source);
    EXPECT_EQ(AudioSystem::GetVoiceCount(), 0);
}

TEST_F(AudioTest, SoundsKeepTheirPaceWhenTheGameClockIsPaused) {
    AudioSource& gun = MakeSource("Gun");
    gun.PlayOneShot(shot);
    // A time scale of 0 stops game time, yet the shot still ends after two frames of 0.25 s:
    // voices advance by unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_FALSE(gun.IsPlaying());
}

TEST_F(AudioTest, ChangingTheClipStopsTheSourcesOwnClipOnly) {
    AudioSource& radio = MakeSource("Radio", music);
    radio.Play();
    radio.PlayOneShot(shot);
    // Only the voice of the old clip is stopped. The new clip is assigned but not started, so the
    // position reads 0.
    radio.SetClip(AudioClip::CreateSilent("News", 3.0f));
    EXPECT_EQ(AudioSystem::GetVoiceCount(), 1);
    EXPECT_FLOAT_EQ(radio.GetTime(), 0.0f);
    EXPECT_TRUE(radio.IsPlaying());  // the one-shot
}

TEST_F(AudioTest, GeneratedClipFilesAreMeasuredFromTheirHeaders) {
    // Goes through a clip asset in JSON, whereas the second half of the test opens a sound file
    // directly and takes the name from the file name.
    auto coin = Engine::AssetDatabase::Load<AudioClip>("Sounds/Coin.clip.json");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetName(), "Coin");
    EXPECT_EQ(coin->GetFrequency(), 22050);
    EXPECT_EQ(coin->GetChannels(), 1);
    EXPECT_NEAR(coin->GetLength(), 0.23f, 1e-3f);

    auto direct = AudioClip::LoadFile("Sounds/Music.wav");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->GetName(), "Music");
    EXPECT_NEAR(direct->GetLength(), 4.0f, 1e-3f);
    // Loading the same path again returns the same clip object while the first is still held.
    EXPECT_EQ(AudioClip::LoadFile("Sounds/Music.wav"), direct);
}

TEST_F(AudioTest, SceneFilesConfigureSourcesAndAnimators) {
    Engine::SceneLoader::LoadTextInto(*scene, R"({"type": "Scene", "objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Sounds/Music.clip.json",
                                          "volume": 0.5, "loop": true}]},
        {"name": "Door", "components": [{"type": "Animator",
                                         "runtimeAnimatorController": "Animators/Door.controller.json"}]}]})",
                                      "test.scene.json");
    auto* music = scene->Find("Music")->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());  // play on awake, after the file's fields were read
    // An assertion that stops the test, because the lines below index the first record.
    ASSERT_EQ(AudioSystem::CountRecords(AudioPlayKind::Play, "Music"), 1u);
    EXPECT_FLOAT_EQ(AudioSystem::GetRecords()[0].volume, 0.5f);
    EXPECT_TRUE(AudioSystem::GetRecords()[0].loop);

    auto* door = scene->Find("Door")->GetComponent<Engine::Animator>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetCurrentStateName(), "Closed");
}

TEST_F(AudioTest, AClipFileThatNamesAMissingSoundIsAnErrorAtItsFileField) {
    try {
        (void)Engine::AssetDatabase::LoadFromText(R"({"type": "AudioClip", "file": "Sounds/Nope.wav"})",
                                                  "Sounds/Nope.clip.json");
        // Reached only when the load throws nothing.
        FAIL() << "expected an error";
    } catch (const Engine::AssetError& error) {
        // The error points at the "file" member that names the sound, so the author of the clip
        // file learns which entry to correct.
        EXPECT_EQ(error.JsonPath(), "$.file");
        EXPECT_NE(error.Problem().find("Nope.wav"), std::string::npos) << error.Problem();
    }
    // Opened only now, so the count covers just the call below. Unlike the asset load above,
    // LoadFile reports failure by logging one error and returning null.
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(AudioClip::LoadFile("Sounds/Coin.clip.json"), nullptr);  // JSON, not a sound
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
}

// An Ogg file reduced to what the header reader looks at: the first page with the stream's
// identification packet and a last page whose granule position counts the samples.
std::vector<unsigned char> OggPages(const std::string& idPacket, std::uint64_t granule) {
    std::vector<unsigned char> bytes;
    // Writes one page: a fixed header, a segment table with a single entry, then the body. One
    // entry holds a complete packet of at most 254 bytes, because 255 would mean that the packet
    // continues. The checksum stays zero, so a decoder that verifies it would reject these bytes.
    const auto page = [&](std::uint64_t position, const std::string& body) {
        const std::string head = "OggS";
        bytes.insert(bytes.end(), head.begin(), head.end());
        bytes.push_back(0);  // version
        bytes.push_back(0);  // flags
        // Lowest byte first, as Ogg stores it: 88200 is 0x15888 and becomes 88 58 01 followed by
        // five zero bytes.
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(position >> (8 * i)));
        for (int i = 0; i < 12; ++i) bytes.push_back(0);  // serial, sequence, checksum
        bytes.push_back(1);
        bytes.push_back(static_cast<unsigned char>(body.size()));
        bytes.insert(bytes.end(), body.begin(), body.end());
    };
    page(0, idPacket);
    page(granule, std::string(30, '\0'));
    return bytes;
}

TEST(AudioFileInfoTest, ReadsOggVorbisAndOpusLengthsFromTheLastPage) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto write = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
        const auto path = dir / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is handed to the reader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    // Vorbis: version 0, 2 channels, 44100 Hz.
    std::string vorbis("\x01vorbis\0\0\0\0\x02\x44\xAC\0\0", 16);
    // Pads the 16 bytes above to the 30 of a Vorbis identification packet. The explicit length
    // above is needed because the literal contains zero bytes, at which a plain C string would
    // end.
    vorbis += std::string(14, '\0');
    // Opus: version 1, 1 channel, 312 samples of pre-skip; positions count at 48 kHz.
    std::string opus("OpusHead\x01\x01\x38\x01", 12);
    // Brings the 12 bytes above to the 19 of the smallest OpusHead packet.
    opus += std::string(7, '\0');

    Engine::AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(Engine::ReadAudioFileInfo(write("anim_audio_test.ogg", OggPages(vorbis, 88200)), info, error))
        << error;
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frequency, 44100);
    // 88200 samples / 44100 Hz = 2 s.
    EXPECT_FLOAT_EQ(info.Length(), 2.0f);

    ASSERT_TRUE(Engine::ReadAudioFileInfo(write("anim_audio_test.opus", OggPages(opus, 48312)), info, error))
        << error;
    EXPECT_EQ(info.channels, 1);
    // The pre-skip is taken off first: (48312 - 312) / 48000 = 1 s.
    EXPECT_FLOAT_EQ(info.Length(), 1.0f);

    // Differs from a WAV's "RIFF" only in the last letter, so the whole tag has to be compared.
    EXPECT_FALSE(Engine::ReadAudioFileInfo(write("anim_audio_test.bin", {'R', 'I', 'F', 'X'}), info, error));
    EXPECT_NE(error.find("neither a WAV nor an Ogg"), std::string::npos);
}

TEST(AudioFileInfoTest, BadSoundFilesAreRefusedWithTheirProblem) {
    const auto dir = std::filesystem::temp_directory_path();
    // A PCM WAV header whose sample rate is `rate`, followed by four bytes of samples.
    const auto wav = [](std::uint32_t rate) {
        std::vector<unsigned char> bytes;
        const auto text = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
        const auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        const auto u16 = [&](std::uint16_t v) {
            bytes.push_back(static_cast<unsigned char>(v));
            bytes.push_back(static_cast<unsigned char>(v >> 8));
        };
        text("RIFF");
        // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus 4 of
        // samples.
        u32(36 + 4);
        text("WAVE");
        text("fmt ");
        u32(16);
        u16(1);  // PCM
        u16(1);  // one channel
        u32(rate);
        // Bytes per second, at 2 bytes for a mono 16-bit frame. For the rate 0x80000000 the
        // unsigned product wraps to 0.
        u32(rate * 2);
        u16(2);  // block align
        u16(16);
        text("data");
        u32(4);
        u32(0);
        return bytes;
    };
    const auto folder = dir / "anim_audio_test_folder.wav";
    // The folder has a sound file's extension, so its name alone does not give it away. An
    // existing folder from an earlier run is no error.
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    struct Case {
        std::filesystem::path file;
        const char* problem;
    };
    // The bad file is written while this array is initialised, before the loop reads it. Its
    // format chunk is rejected for the rate, which is why the message complains that the data
    // comes before a valid one.
    const Case cases[] = {
        {folder, "is a folder, not a sound file"},
        // A rate beyond the int range would read as a negative rate and a negative length.
        {write("anim_audio_test_rate.wav", wav(0x80000000u)), "comes before a valid format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        Engine::AudioFileInfo info;
        std::string error;
        EXPECT_FALSE(Engine::ReadAudioFileInfo(c.file, info, error));
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    Engine::AudioFileInfo info;
    std::string error;
    // Overwrites the bad file using the same header builder. With a rate of 8000 it is accepted,
    // so the rate alone caused the refusal.
    EXPECT_TRUE(Engine::ReadAudioFileInfo(write("anim_audio_test_rate.wav", wav(8000)), info, error))
        << error;
    // 4 bytes of samples / 2 bytes per frame.
    EXPECT_EQ(info.frames, 2);
    std::filesystem::remove(folder);
}

// The environment variable picks SDL's audio driver; the tests restore it.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // from getenv.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (previous.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
        }
    }

private:
    std::string previous;
};

TEST_F(AudioTest, AnUnavailableDeviceFallsBackToSilenceWithOneWarning) {
    // Must be in place before InitDevice, since SDL reads the variable when it opens audio.
    ScopedAudioDriver driver("no-such-driver");
    Engine::ScopedLogCapture capture;
    EXPECT_FALSE(AudioSystem::InitDevice());
    // The second attempt fails as well but adds no further warning, as the count of 1 shows.
    EXPECT_FALSE(AudioSystem::InitDevice());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("no sound device"));
    EXPECT_EQ(AudioSystem::GetBackendName(), "Silent");

    // Playing still works after the failure, and the silent backend records it.
    MakeSource("Gun").PlayOneShot(shot);
    EXPECT_EQ(AudioSystem::CountRecords(AudioPlayKind::PlayOneShot), 1u);
}

TEST_F(AudioTest, TheDeviceBackendPlaysRealClipsWithTheSameVoiceBookkeeping) {
    // SDL's dummy driver accepts audio without any sound hardware.
    ScopedAudioDriver driver("dummy");
    ASSERT_TRUE(AudioSystem::InitDevice());
    EXPECT_EQ(AudioSystem::GetBackendName(), "SDL_mixer");
    auto clip = Engine::AssetDatabase::Load<AudioClip>("Sounds/Shot.clip.json");
    ASSERT_NE(clip, nullptr);

    AudioSource& gun = MakeSource("Gun");
    gun.PlayOneShot(clip);
    // Set between the two plays, so one one-shot starts at normal pitch and the other at 1.5.
    gun.SetPitch(1.5f);
    gun.PlayOneShot(clip);
    EXPECT_EQ(AudioSystem::GetVoiceCount(), 2);
    // Records belong to the silent backend; on a device only the voices are tracked.
    EXPECT_TRUE(AudioSystem::GetRecords().empty());
    // Four frames make 0.2 s, by which time both voices must have ended.
    for (int i = 0; i < 4; ++i) Frame(0.05f);
    EXPECT_FALSE(gun.IsPlaying());

    AudioSystem::Shutdown();
    EXPECT_EQ(AudioSystem::GetBackendName(), "Silent");
}

}  // namespace
