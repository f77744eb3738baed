#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

/// The level's pause: the pause button in the top bar (bound to "Pause" in the scene), the
/// Escape key or a phone's back button, and the window losing the focus (a phone app going to the
/// background) stop the game clock and show `panel`, whose buttons resume ("Resume") or leave for
/// the main menu ("BackToMenu"); its volume sliders are ordinary `VolumeSlider`s.
///
/// Only a level in play pauses: while an end panel is up the game waits for its button anyway,
/// and the pause button is hidden then. Leaving the level (by the panel or otherwise) always gives
/// the clock its pace back. The progress itself needs nothing from here: the preferences are
/// written when the focus goes (see `PlayerPrefs::InstallAutoSave`).
class PauseMenu final : public Engine::Component {
    ENGINE_OBJECT(PauseMenu, Engine::Component)

public:
    void Pause();
    void Resume();
    /// Back to the main menu without booking anything: the level is left, not completed.
    void BackToMenu();
    [[nodiscard]] bool IsPaused() const { return paused; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The clock runs again; the panel goes.
    void Unpause();

    Engine::Handle<Engine::GameObject> panel;
    Engine::Handle<Engine::GameObject> pauseButton;

    bool paused = false;  // run-time
    float scaleBefore = 1.0f;
    bool escapeHeld = false;
    Engine::EventToken focusToken = 0;
};
