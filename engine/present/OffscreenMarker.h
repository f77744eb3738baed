#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

/// An arrow at the edge of the level's frame (see `TopDownCamera`) pointing towards this object
/// while it is out of view, so the player knows which way to go (the exit once it opens). Nothing
/// shows while the object is in view. Enable the component when the object starts to matter.
///
/// `size` and `margin` are pixels on the 540-wide portrait window and grow with the window.
class OffscreenMarker final : public Component {
    ENGINE_OBJECT(OffscreenMarker, Component)

public:
    OffscreenMarker() = default;
    ~OffscreenMarker() override;

    [[nodiscard]] const Color& GetColor() const { return color; }
    [[nodiscard]] float GetSize() const { return size; }
    [[nodiscard]] float GetMargin() const { return margin; }

    /// Every enabled marker on an active object.
    [[nodiscard]] static const std::vector<OffscreenMarker*>& GetActiveMarkers();

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color{1.0f, 0.85f, 0.25f, 1.0f};
    float size = 26.0f;
    float margin = 12.0f;
};

}  // namespace Engine
