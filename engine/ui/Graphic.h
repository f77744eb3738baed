#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RenderCache.h"

namespace Engine {

/// Base of the UI elements that draw something in their rectangle (text labels, images).
/// `color` tints what is drawn (its alpha multiplies the canvas groups' alpha); a graphic with
/// `raycastTarget` takes pointer presses for the nearest button, slider or joystick on its
/// object or above.
class Graphic : public Component {
    ENGINE_OBJECT(Graphic, Component)

public:
    [[nodiscard]] const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    [[nodiscard]] bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    /// The presentation's cache for this graphic (run-time only).
    [[nodiscard]] RenderCacheSlot& GetRenderCache() const { return renderCache; }

    void VisitFields(FieldVisitor& visit) override;

protected:
    Graphic() = default;

private:
    Color color = Color::White();
    bool raycastTarget = true;
    mutable RenderCacheSlot renderCache;
};

}  // namespace Engine
