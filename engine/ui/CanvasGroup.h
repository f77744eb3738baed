#pragma once

#include "engine/core/Mathf.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Fades and gates a UI subtree: its `alpha` multiplies the opacity of everything drawn on its
/// object and below (groups nest by multiplying, unless `ignoreParentGroups`). A subtree whose
/// combined alpha is 0 is invisible and also takes no pointer presses, so a faded-out panel never
/// swallows taps meant for what lies under it. `interactable` false keeps the subtree's buttons,
/// sliders and joysticks from reacting (presses on it are still consumed); `blocksRaycasts` false
/// lets presses pass through the subtree to what lies under it.
class CanvasGroup final : public Component {
    ENGINE_OBJECT(CanvasGroup, Component)

public:
    /// In [0, 1] (a file's value outside is clipped when read).
    [[nodiscard]] float GetAlpha() const { return Mathf::Clamp01(alpha); }
    /// Clamped to [0, 1].
    void SetAlpha(float value);
    [[nodiscard]] bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    [[nodiscard]] bool GetBlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    [[nodiscard]] bool GetIgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    void VisitFields(FieldVisitor& visit) override;

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
