#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/gameplay/SoundObject.h"

namespace Ob_Lark {

/// The application's one sound player: background music on a looping source (on a child object,
/// so switching the music off is deactivating that child) and short effects by index or name.
/// Made on first use of `instance()`, it survives scene loads for the rest of the run.
class SoundManager final : public Engine::Component {
    ENGINE_OBJECT(SoundManager, Engine::Component)

public:
    /// The manager, created (and initialised) when there is none alive.
    [[nodiscard]] static SoundManager& instance();
    /// The manager if one is alive, without creating one.
    [[nodiscard]] static SoundManager* Find() { return Current().Get(); }

    /// Loads "SoundData", starts the music at volume 0.5 and makes one source per effect that has
    /// a clip. Run once, at creation.
    void Initialize();
    /// Plays effect `index` once (over any still sounding) while `CanPlaySound`; nothing for an
    /// index outside the effects.
    void PlayeWithIndex(int index);
    /// Plays the first effect named exactly `name` once, while `CanPlaySound`.
    void PlayeWithName(std::string_view name);
    /// Switches the music on or off, stores the switch under `musicKey`; true when now on.
    bool MusicControlle();
    /// Logs that the manager is there (the main menu calls it at its start).
    void InitializeSound();

    /// Whether the music object is active (the music plays).
    [[nodiscard]] bool IsMusicOn() const;
    /// The music player (on the child object).
    [[nodiscard]] Engine::AudioSource* GetMusicSource() const { return MusicSource.Get(); }
    [[nodiscard]] const std::shared_ptr<SoundObject>& GetSounds() const { return Sounds; }

    /// The main menu says whether it is alive: the music may only start switched on there.
    static void SetMainMenuAlive(bool alive) { MainMenuAlive() = alive; }

    /// Effects play only while true; the music is not affected.
    bool CanPlaySound = true;

protected:
    void Start() override;

private:
    // The current world's manager and menu switch (a game's, not the process's).
    [[nodiscard]] static Engine::Handle<SoundManager>& Current();
    [[nodiscard]] static bool& MainMenuAlive();

    std::shared_ptr<SoundObject> Sounds;
    Engine::Handle<Engine::AudioSource> MusicSource;
    void Play(const Sound& sound) const;
};

}  // namespace Ob_Lark
