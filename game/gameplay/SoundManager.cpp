/*
 * Builds and runs a world's single sound player. The first call to `instance()` creates a manager
 * object with a music child, records it as the current one and initialises it, which loads the
 * sound data and gives each effect with a clip its own source. `Start` then decides whether the
 * music object stays active. Effects are found by index or name and played through the source made
 * for them, so nothing sounds for an entry without a clip.
 */
#include "game/gameplay/SoundManager.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/gameplay/VolumeSettings.h"
#include "game/shared/SaveKeys.h"

namespace Ob_Lark {

namespace {

struct Shared {
    Engine::Handle<SoundManager> instance;
    bool mainMenuAlive = false;
};

}  // namespace

Engine::Handle<SoundManager>& SoundManager::Current() {
    return Engine::World::Current().Get<Shared>().instance;
}

bool& SoundManager::MainMenuAlive() {
    return Engine::World::Current().Get<Shared>().mainMenuAlive;
}

SoundManager& SoundManager::instance() {
    if (SoundManager* alive = Current().Get()) return *alive;

    // With no active scene yet, the objects are made in the persistent scene, so the manager can
    // be requested at any stage of a run.
    Engine::Scene& scene = Engine::SceneManager::HasActiveScene()
                               ? Engine::SceneManager::GetActiveScene()
                               : Engine::SceneManager::GetPersistentScene();
    Engine::GameObject& manager = scene.CreateGameObject("SoundManager");
    Engine::GameObject& music = scene.CreateGameObject("Music");
    auto& musicSource = music.AddComponent<Engine::AudioSource>();
    musicSource.SetPlayOnAwake(false);
    musicSource.SetLoop(true);
    // The player's music volume applies to it alone; everything else plays as an effect.
    musicSource.SetGroup(Engine::AudioGroup::Music);
    music.GetTransform().SetParent(&manager.GetTransform(), false);

    auto& component = manager.AddComponent<SoundManager>();
    Engine::SceneManager::DontDestroyOnLoad(manager);
    // Both handles are set before `Initialize`: it reads `MusicSource`, and a nested call to
    // `instance()` would find this manager instead of building a second one.
    Current() = Engine::Handle<SoundManager>(&component);
    component.MusicSource = Engine::Handle<Engine::AudioSource>(&musicSource);
    component.Initialize();
    return component;
}

void SoundManager::Initialize() {
    // The manager is the first sound of a run: the player's volumes are in force from here on.
    VolumeSettings::ApplyStored();
    Sounds = Engine::Resources::Load<SoundObject>("SoundData");
    if (!Sounds) {
        // The game must ship the resource; without it the manager stays silent instead of failing.
        Engine::Debug::LogError(
            "The resource \"SoundData\" is missing or is not a SoundObject; no sounds will play.");
        Sounds = std::make_shared<SoundObject>();
    }
    if (Engine::AudioSource* source = MusicSource.Get(); source && Sounds->Music) {
        source->SetClip(Sounds->Music);
        source->SetPlayOnAwake(true);
        source->SetVolume(0.5f);
        source->Play();
    }
    // Taken by reference because the new source is written back into the loaded data. An entry
    // without a clip keeps its place, so later effects keep their indices.
    for (Sound& sound : Sounds->Sounds) {
        if (!sound.clip) continue;
        auto& source = GetGameObject().AddComponent<Engine::AudioSource>();
        source.SetVolume(sound.volume);
        source.SetPlayOnAwake(false);
        source.SetLoop(false);
        source.SetClip(sound.clip);
        sound.source = Engine::Handle<Engine::AudioSource>(&source);
    }
}

void SoundManager::Start() {
    Engine::AudioSource* source = MusicSource.Get();
    if (!source) return;
    // A missing key counts as on. With a stored 1 but no menu alive, the music object is still
    // switched off, although `Initialize` has already called `Play`.
    const bool on = MainMenuAlive() && Engine::PlayerPrefs::GetInt(SaveKeys::musicKey, 1) == 1;
    source->GetGameObject().SetActive(on);
}

bool SoundManager::IsMusicOn() const {
    const Engine::AudioSource* source = MusicSource.Get();
    return source && source->GetGameObject().IsActiveInHierarchy();
}

bool SoundManager::MusicControlle() {
    Engine::AudioSource* source = MusicSource.Get();
    if (!source) return false;
    Engine::GameObject& music = source->GetGameObject();
    // The flip starts from the object's actual state, not the stored key: music that `Start`
    // turned off despite a stored 1 comes on at the first call.
    music.SetActive(!music.IsActiveInHierarchy());
    const bool on = music.IsActiveInHierarchy();
    Engine::PlayerPrefs::SetInt(SaveKeys::musicKey, on ? 1 : 0);
    return on;
}

void SoundManager::Play(const Sound& sound) const {
    if (Engine::AudioSource* source = sound.source.Get()) source->PlayOneShot(source->GetClip());
}

void SoundManager::PlayeWithIndex(int index) {
    if (!CanPlaySound || !Sounds || index < 0 || index >= static_cast<int>(Sounds->Sounds.size())) return;
    Play(Sounds->Sounds[static_cast<std::size_t>(index)]);
}

void SoundManager::PlayeWithName(std::string_view name) {
    if (!CanPlaySound || !Sounds) return;
    for (const Sound& sound : Sounds->Sounds) {
        // The search ends at the first match even if that entry has no source, so a later
        // duplicate is never tried.
        if (sound.nameClip == name) {
            Play(sound);
            return;
        }
    }
}

void SoundManager::InitializeSound() {
    Engine::Debug::Log("Sound Manager is initialize");
}

}  // namespace Ob_Lark
