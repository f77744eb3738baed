#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace Engine

/// The main menu (build scene 0): shows coins, score, threshold and level, slides the store panel
/// in and out with the weapon or the character store, toggles the settings panel and the music,
/// starts the next level scene and quits. It holds the menu's running coin total, `MonyPlayer`:
/// the stores spend from it and show and store it through `textUpdate()`.
class MainMenuManager final : public Engine::Component {
    ENGINE_OBJECT(MainMenuManager, Engine::Component)

public:
    /// The live menu, or null outside the main menu.
    [[nodiscard]] static MainMenuManager* instance() { return Current().Get(); }

    /// The stored integer under `key`, or `def` when absent. A failing read logs a warning naming
    /// the key and gives `def`.
    template <class T>
    [[nodiscard]] T ChackPlayerPrafs(std::string_view key, T def) const;

    /// Reads the player's level (`LevelKey`, default 1) into `LevelPlayer` and returns it.
    int getPlayerLevel();
    /// Shows "+<coins>" and stores the coins under `MonyKey`; does nothing without the label.
    void textUpdate();
    void LoadPlayerData();
    void UpdateUI();
    /// Logs each missing editor reference as an error (reports only; nothing is disabled).
    void ValidateCriticalComponents();

    /// Slides the store panel in with the weapon store, or out when it is shown (whichever store
    /// it shows). `Tital` is the panel's title label.
    void openWeaponStore(Engine::Text* Tital);
    void openCharacterStore(Engine::Text* Tital);
    /// Loads level scene `PlayerLevelGet` (scene 0 when that index is not in the build).
    void StartGame();
    void OpenSettings();
    void MusicControlle();
    void QuitGame();

    /// Diagnostics: the fields, and the music icon's pictures, written to the log.
    void DebugMainMenuManagerStatus() const;
    void ValidateSpriteReferences() const;

    int PlayerLevelGet = 1;
    int LevelPlayer = 1;
    int MonyPlayer = 1000;
    int Max_Score = 200;
    int Score = 0;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The current world's menu (a game's one reference, not the process's).
    [[nodiscard]] static Engine::Handle<MainMenuManager>& Current();

    void ToggleStore(Engine::Text* title, const char* titleText, Engine::GameObject* shown,
                     Engine::GameObject* hidden, const char* missingError);
    static void PlayClick();

    Engine::Handle<Engine::Text> Monytext;
    Engine::Handle<Engine::Text> MaxScore;
    Engine::Handle<Engine::Text> ScoreText;
    Engine::Handle<Engine::Text> Leveltext;
    Engine::Handle<Engine::RectTransform> Storeobject;
    Engine::Handle<Engine::GameObject> WeaponStore;
    Engine::Handle<Engine::GameObject> CharacterStore;
    Engine::Handle<Engine::GameObject> SettingObject;
    Engine::Handle<Engine::Image> MusicIcon;
    std::vector<std::shared_ptr<Engine::Sprite>> MusicImages;
};

extern template int MainMenuManager::ChackPlayerPrafs<int>(std::string_view, int) const;
