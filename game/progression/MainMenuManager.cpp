/*
 * Runs the main menu: it loads the player's numbers from the preferences, shows them and answers
 * the menu's buttons. Awake registers the menu in a slot of the current world, where instance()
 * finds it, and OnDestroy empties that slot again. Start fills the number fields before UpdateUI
 * puts them on the labels, which also writes the coins back. The two store buttons share
 * ToggleStore, which slides one panel for both, and the music button lets the sound manager decide
 * the state and follows with its icon.
 */
#include "game/progression/MainMenuManager.h"

#include <climits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SoundManager.h"
#include "game/shared/SaveKeys.h"

namespace {

constexpr float kPanelHiddenY = -891.0f;
constexpr float kPanelSlideSeconds = 0.9f;
constexpr int kClickSound = 1;

}  // namespace

template <class T>
T MainMenuManager::ChackPlayerPrafs(std::string_view key, T def) const {
    try {
        if (!Engine::PlayerPrefs::HasKey(key)) return def;
        // The preferences give the default for a key of another kind; two different defaults
        // both coming back means the stored value is not an integer.
        const int low = Engine::PlayerPrefs::GetInt(key, INT_MIN);
        // A text stored under the key gives INT_MIN, then INT_MAX, and throws; a stored INT_MIN
        // gives INT_MIN twice and is returned. The throw goes no further than the handler below,
        // so the caller just gets def.
        if (low == INT_MIN && Engine::PlayerPrefs::GetInt(key, INT_MAX) == INT_MAX) {
            throw std::runtime_error("the stored value is not a whole number");
        }
        return static_cast<T>(low);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(fmt::format("Failed to read '{}': {}", key, error.what()));
        return def;
    }
}

template int MainMenuManager::ChackPlayerPrafs<int>(std::string_view, int) const;

namespace {

struct Menu {
    Engine::Handle<MainMenuManager> current;
};

}  // namespace

Engine::Handle<MainMenuManager>& MainMenuManager::Current() {
    return Engine::World::Current().Get<Menu>().current;
}

void MainMenuManager::Awake() {
    Current() = Engine::Handle<MainMenuManager>(this);
    Ob_Lark::SoundManager::SetMainMenuAlive(true);
    ValidateCriticalComponents();
}

void MainMenuManager::OnDestroy() {
    // When another menu has registered since, the slot belongs to it and stays as it is, as does
    // the sound manager's flag. A slot that already resolves to null is cleared as well.
    if (Current().Get() == this || Current().Get() == nullptr) {
        Current() = nullptr;
        Ob_Lark::SoundManager::SetMainMenuAlive(false);
    }
}

void MainMenuManager::Start() {
    // Loading has to come first: UpdateUI ends in textUpdate, which stores MonyPlayer. In the
    // other order the field's initial 1000, or whatever the scene set, would replace the player's
    // saved coins.
    LoadPlayerData();
    UpdateUI();
    Ob_Lark::SoundManager::instance().InitializeSound();
}

void MainMenuManager::ValidateCriticalComponents() {
    bool missing = false;
    auto check = [&](bool present, const char* message) {
        if (!present) {
            Engine::Debug::LogError(message);
            missing = true;
        }
    };
    check(Monytext.Get(), "Monytext is not assigned!");
    check(MaxScore.Get(), "MaxScore is not assigned!");
    check(ScoreText.Get(), "ScoreText is not assigned!");
    check(Leveltext.Get(), "Leveltext is not assigned!");
    check(Storeobject.Get(), "Storeobject is not assigned!");
    check(WeaponStore.Get(), "WeaponStore is not assigned!");
    check(CharacterStore.Get(), "CharacterStore is not assigned!");
    check(MusicIcon.Get(), "MusicIcon is not assigned!");
    if (MusicImages.size() < 2) {
        Engine::Debug::LogError("MusicImages array is not properly configured! Need at least 2 sprites.");
        Engine::Debug::LogError(
            "MainMenuManager has missing component assignments! Please check the Inspector.");
    } else if (missing) {
        Engine::Debug::LogError(
            "MainMenuManager has missing component assignments! Please check the Inspector.");
    } else {
        Engine::Debug::Log("MainMenuManager components validated successfully.");
    }
}

void MainMenuManager::LoadPlayerData() {
    try {
        // The second arguments are a new player's values: 80 coins, threshold 200, level scene 1,
        // score 0. The handler below repeats them, so the two sets have to be changed together.
        MonyPlayer = ChackPlayerPrafs(SaveKeys::MonyKey, 80);
        Max_Score = ChackPlayerPrafs(SaveKeys::MaxScoreKey, 200);
        PlayerLevelGet = ChackPlayerPrafs(SaveKeys::PlayerLevelGet, 1);
        Score = ChackPlayerPrafs(SaveKeys::ScoreKey, 0);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("Failed to load player data: ") + error.what());
        PlayerLevelGet = 1;
        MonyPlayer = 80;
        Max_Score = 200;
        Score = 0;
    }
}

void MainMenuManager::UpdateUI() {
    if (Engine::Text* text = MaxScore.Get()) text->SetText(std::to_string(Max_Score));
    if (Engine::Text* text = ScoreText.Get()) text->SetText(std::to_string(Score));
    if (Engine::Text* text = Leveltext.Get()) text->SetText(std::to_string(getPlayerLevel()));
    textUpdate();
}

int MainMenuManager::getPlayerLevel() {
    try {
        // Read afresh on each call, so a level stored since the last call is picked up.
        // PlayerLevelGet is a separate number, the scene that StartGame loads.
        LevelPlayer = ChackPlayerPrafs(SaveKeys::LevelKey, 1);
        return LevelPlayer;
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("Failed to get player level: ") + error.what());
        return 1;
    }
}

// Code that changes MonyPlayer has to call this afterwards, or the label and the stored coins stay
// at the old total. With 80 coins the label reads +80.
void MainMenuManager::textUpdate() {
    Engine::Text* text = Monytext.Get();
    if (!text) return;
    text->SetText(fmt::format("+{}", MonyPlayer));
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, MonyPlayer);
}

void MainMenuManager::ToggleStore(Engine::Text* title, const char* titleText, Engine::GameObject* shown,
                                  Engine::GameObject* hidden, const char* missingError) {
    Engine::RectTransform* panel = Storeobject.Get();
    // shown and hidden are the two store objects in either order, so testing both fields covers
    // both arguments before they are used.
    if (!title || !panel || !WeaponStore.Get() || !CharacterStore.Get()) {
        Engine::Debug::LogError(missingError);
        return;
    }
    title->SetText(titleText);
    // The other store goes off at once whichever way the panel moves; on closing, the pressed one
    // is switched off only after the slide.
    hidden->SetActive(false);
    Engine::GameObject& panelObject = panel->GetGameObject();
    // The panel object stays active until the slide-out has finished, so a press during those 0.9
    // seconds takes this branch again and does not reopen it.
    if (panelObject.IsActiveSelf()) {
        // Any press while the panel is out closes it, whichever store it showed.
        Engine::Handle<Engine::GameObject> store(shown);
        // The callback runs after the slide, when the scene may be gone; handles are looked up at
        // that moment, where raw pointers could dangle.
        Engine::Handle<Engine::GameObject> panelHandle(&panelObject);
        Engine::Tween::AnchorPosY(Engine::Handle<Engine::RectTransform>(panel), kPanelHiddenY,
                                  kPanelSlideSeconds)
            .OnComplete([store, panelHandle] {
                if (Engine::GameObject* object = store.Get()) object->SetActive(false);
                if (Engine::GameObject* object = panelHandle.Get()) object->SetActive(false);
            });
    } else {
        shown->SetActive(true);
        panelObject.SetActive(true);
        Engine::Tween::AnchorPosY(Engine::Handle<Engine::RectTransform>(panel), 0.0f, kPanelSlideSeconds);
    }
    PlayClick();
}

void MainMenuManager::openWeaponStore(Engine::Text* Tital) {
    ToggleStore(Tital, "Weapons", WeaponStore.Get(), CharacterStore.Get(),
                "Required UI elements are null in openWeaponStore!");
}

void MainMenuManager::openCharacterStore(Engine::Text* Tital) {
    ToggleStore(Tital, "Characters", CharacterStore.Get(), WeaponStore.Get(),
                "Required UI elements are null in openCharacterStore!");
}

void MainMenuManager::StartGame() {
    // Valid indexes run from 0 to the scene count minus 1: with 5 scenes, 4 is loaded and 5 falls
    // back to scene 0, the menu itself.
    if (PlayerLevelGet < 0 || PlayerLevelGet >= Engine::SceneManager::GetSceneCountInBuildSettings()) {
        Engine::Debug::LogWarning(
            fmt::format("Invalid scene index: {}. Loading scene 0 instead.", PlayerLevelGet));
        Engine::SceneManager::LoadScene(0);
    } else {
        Engine::SceneManager::LoadScene(PlayerLevelGet);
    }
    PlayClick();
}

void MainMenuManager::OpenSettings() {
    if (Engine::GameObject* settings = SettingObject.Get()) settings->SetActive(!settings->IsActiveSelf());
    PlayClick();
}

void MainMenuManager::MusicControlle() {
    Engine::Image* icon = MusicIcon.Get();
    // The checks come before the sound manager is asked to switch, so the music does not change
    // while the icon is unable to follow.
    if (!icon || MusicImages.size() < 2) {
        Engine::Debug::LogWarning("Required components for music control are missing!");
        return;
    }
    if (!MusicImages[0] || !MusicImages[1]) {
        Engine::Debug::LogWarning("Music sprites are null! Please reassign them in the Inspector.");
        return;
    }
    const bool on = Ob_Lark::SoundManager::instance().MusicControlle();
    // Picture 0 stands for music on, picture 1 for off.
    icon->SetSprite(MusicImages[on ? 0 : 1]);
}

void MainMenuManager::QuitGame() {
    Engine::Application::Quit();
}

void MainMenuManager::DebugMainMenuManagerStatus() const {
    Engine::Debug::Log(fmt::format(
        "MainMenuManager: PlayerLevelGet {}, LevelPlayer {}, MonyPlayer {}, Max_Score {}, Score {}, store "
        "panel {}",
        PlayerLevelGet, LevelPlayer, MonyPlayer, Max_Score, Score,
        Storeobject.Get() && Storeobject.Get()->GetGameObject().IsActiveSelf() ? "shown" : "hidden"));
}

void MainMenuManager::ValidateSpriteReferences() const {
    Engine::Debug::Log(MusicIcon.Get() ? "MusicIcon is assigned." : "MusicIcon is not assigned!");
    Engine::Debug::Log(fmt::format("MusicImages holds {} picture(s).", MusicImages.size()));
    for (std::size_t i = 0; i < MusicImages.size(); ++i) {
        Engine::Debug::Log(
            fmt::format("MusicImages[{}]: {}", i, MusicImages[i] ? MusicImages[i]->GetPath() : "none"));
    }
}

void MainMenuManager::PlayClick() {
    Ob_Lark::SoundManager::instance().PlayeWithIndex(kClickSound);
}

void MainMenuManager::VisitFields(Engine::FieldVisitor& visit) {
    // Start replaces what a visitor put into these numbers before it. LevelPlayer is re-read there
    // only when Leveltext is assigned, as UpdateUI asks for the level just for that label.
    visit.Field("PlayerLevelGet", PlayerLevelGet);
    visit.Field("LevelPlayer", LevelPlayer);
    visit.Field("MonyPlayer", MonyPlayer);
    visit.Field("Max_Score", Max_Score);
    visit.Field("Score", Score);
    visit.Field("Monytext", Monytext);
    visit.Field("MaxScore", MaxScore);
    visit.Field("ScoreText", ScoreText);
    visit.Field("Leveltext", Leveltext);
    visit.Field("Storeobject", Storeobject);
    visit.Field("WeaponStore", WeaponStore);
    visit.Field("CharacterStore", CharacterStore);
    visit.Field("SettingObject", SettingObject);
    visit.Field("MusicIcon", MusicIcon);
    visit.Field("MusicImages", MusicImages);
    Super::VisitFields(visit);
}
