/*
 * Stops the game by setting the global time scale to zero and restores the earlier scale
 * afterwards. The Escape key, a lost focus and outside callers go through `Pause`, and each way
 * out ends in `Unpause`. The `paused` flag makes repeated calls of either harmless and marks when
 * `scaleBefore` holds a value to restore.
 */
#include "game/gameplay/PauseMenu.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIInput.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SoundManager.h"

namespace {

constexpr int kClickSound = 1;

bool LevelInPlay() {
    // With no `GameManager` there is no level in play, so pausing is refused.
    const GameManager* level = GameManager::instance();
    return level && !level->is_GameOver;
}

}  // namespace

void PauseMenu::Start() {
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(false);
    focusToken = Engine::EngineSystems::FocusChanged().Subscribe([this](bool focused) {
        // Only losing the focus acts; getting it back leaves the game paused until the player
        // resumes.
        if (!focused && IsActiveAndEnabled()) Pause();
    });
}

void PauseMenu::Pause() {
    if (paused || !LevelInPlay()) return;
    paused = true;
    // Must be read before the clock is stopped. The guard above matters here too: a second pass
    // would save 0, and resuming would leave the game frozen.
    scaleBefore = Engine::Time::GetTimeScale();
    Engine::Time::SetTimeScale(0.0f);
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(true);
}

void PauseMenu::Unpause() {
    if (!paused) return;
    paused = false;
    Engine::Time::SetTimeScale(scaleBefore);
    if (Engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void PauseMenu::Resume() {
    if (!paused) return;
    Unpause();
    Ob_Lark::SoundManager::instance().PlayeWithIndex(kClickSound);
}

void PauseMenu::BackToMenu() {
    // The time scale isn't part of the scene, so it is restored before leaving.
    Unpause();
    Engine::SceneManager::LoadScene(0);
    Ob_Lark::SoundManager::instance().PlayeWithIndex(kClickSound);
}

void PauseMenu::Update() {
    // Escape (a phone's back button) toggles, on the press rather than while held.
    const bool escape = Engine::UIInput::IsKeyHeld(Engine::Key::Escape);
    // Comparing with the previous frame gives one toggle per press, however long the key is held.
    if (escape && !escapeHeld) {
        if (paused) {
            Resume();
        } else {
            Pause();
        }
    }
    escapeHeld = escape;
    // An end panel has its own button; a pause then would only stack a second panel on it.
    if (Engine::GameObject* button = pauseButton.Get()) {
        const bool wanted = LevelInPlay();
        if (button->IsActiveSelf() != wanted) button->SetActive(wanted);
    }
}

void PauseMenu::OnDisable() {
    Unpause();
}

void PauseMenu::OnDestroy() {
    // Does nothing if `OnDisable` has already restored the clock.
    Unpause();
    if (focusToken != 0) Engine::EngineSystems::FocusChanged().Unsubscribe(focusToken);
    focusToken = 0;
}

void PauseMenu::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("panel", panel);
    visit.Field("pauseButton", pauseButton);
    Super::VisitFields(visit);
}
