#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;

/// A second placement for the `RectTransform` on the same object, used while the screen is wider
/// than it is tall (`Screen::IsLandscape`): a phone turned on its side, or a desktop window. The
/// rect's own values are the portrait placement; this component's are the landscape one, in the
/// same fields and units (see `RectTransform`).
///
/// The placement follows the screen at once: when the component is enabled and whenever the
/// screen is resized across the square. A switch keeps what code changed in the placement it
/// leaves (a panel moved while upright is back where it was when the phone is turned upright
/// again). With `keepPosition` the anchored position is never switched: a panel that a tween
/// slides in and out stays where its tween put it, whatever the orientation.
class LandscapeLayout final : public Component {
    ENGINE_OBJECT(LandscapeLayout, Component)

public:
    LandscapeLayout() = default;
    ~LandscapeLayout() override;

    /// The landscape placement now in force.
    [[nodiscard]] bool IsApplied() const { return applied; }
    /// Puts the placement the screen's shape calls for on the rect (done by itself; public for
    /// code that changes the screen outside the window).
    void Follow();

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Placement {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 anchoredPosition;
        Vector2 sizeDelta{100.0f, 100.0f};
    };
    static Placement Read(const RectTransform& rect);
    void Write(RectTransform& rect, const Placement& placement) const;

    Placement landscape;
    bool keepPosition = false;

    Placement portrait;  // run-time: the rect's values while the landscape ones are applied
    bool applied = false;
    EventToken resizedToken = 0;
};

}  // namespace Engine
