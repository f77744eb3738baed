#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RenderCache.h"

namespace Engine {

/// The flat shapes the top-down view draws.
enum class ShapeKind {
    /// A rectangle `size.x` wide (along the object's right axis) and `size.y` deep (along its
    /// forward axis), turned with the object: floors, walls, crates, doors.
    Box = 0,
    /// A disc of diameter `size.x`: coins, projectiles.
    Circle = 1,
    /// A rounded bar `size.x` wide and `size.y` long along the forward axis.
    Capsule = 2,
    /// A disc of diameter `size.x` with a pointer towards the object's forward axis: characters,
    /// so their facing shows.
    Character = 3,
    /// A plus sign `size.x` across: health pickups.
    Cross = 4,
};

/// What the top-down view draws for an object: a flat shape at the object's position (x right,
/// z up the screen), turned by its rotation about the vertical axis and scaled by its world
/// scale (x and z), filled and outlined. Shapes are drawn by ascending `sortingOrder` (ties in
/// the order the renderers were enabled): floor first, then walls, pickups, characters.
class ShapeRenderer final : public Component {
    ENGINE_OBJECT(ShapeRenderer, Component)

public:
    /// Supplies the text shown beside a shape whose `showState` is set (the door's animator
    /// state). Returns an empty view for no label; the text must stay valid until the frame ends.
    using StateLabelProvider = std::string_view (*)(const GameObject& object);

    ShapeRenderer() = default;
    ~ShapeRenderer() override;

    [[nodiscard]] ShapeKind GetShape() const { return shape; }
    void SetShape(ShapeKind value) { shape = value; }
    /// World units before the object's scale.
    [[nodiscard]] Vector2 GetSize() const { return size; }
    void SetSize(Vector2 value) { size = value; }
    [[nodiscard]] const Color& GetFillColor() const { return fillColor; }
    void SetFillColor(const Color& value) { fillColor = value; }
    /// Lights the fill up in `color`, fading back to the fill colour over `seconds` of game time:
    /// the blink of a character that was hit.
    void Flash(const Color& color, float seconds);
    /// The fill as drawn now: the fill colour, or on its way back to it from a flash.
    [[nodiscard]] Color GetShownFillColor() const;
    [[nodiscard]] const Color& GetOutlineColor() const { return outlineColor; }
    void SetOutlineColor(const Color& value) { outlineColor = value; }
    /// Pixels; 0 draws no outline.
    [[nodiscard]] float GetOutlineWidth() const { return outlineWidth; }
    [[nodiscard]] int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    [[nodiscard]] bool GetShowState() const { return showState; }
    void SetShowState(bool value) { showState = value; }

    /// Every enabled renderer on an active object, in the order they were enabled.
    [[nodiscard]] static const std::vector<ShapeRenderer*>& GetActiveRenderers();

    /// The state labels' source. The presentation installs one reading the object's animator;
    /// null shows no labels.
    static void SetStateLabelProvider(StateLabelProvider provider);
    [[nodiscard]] static StateLabelProvider GetStateLabelProvider();

    /// The presentation's cache of the state label (run-time only).
    [[nodiscard]] RenderCacheSlot& GetLabelCache() const { return labelCache; }
    [[nodiscard]] std::string& GetCachedLabel() const { return cachedLabel; }
    /// Bumped whenever the cached label changes; the painter remakes the label's texture then.
    [[nodiscard]] std::uint32_t& GetLabelVersion() const { return labelVersion; }

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ShapeKind shape = ShapeKind::Box;
    Vector2 size{1.0f, 1.0f};
    Color fillColor = Color::White();
    Color outlineColor{0.08f, 0.08f, 0.1f, 1.0f};
    float outlineWidth = 2.0f;
    int sortingOrder = 0;
    bool showState = false;

    Color flashColor = Color::White();  // run-time
    float flashStart = 0.0f;
    float flashSeconds = 0.0f;
    mutable RenderCacheSlot labelCache;
    mutable std::string cachedLabel;
    mutable std::uint32_t labelVersion = 0;
};

}  // namespace Engine

ENGINE_ENUM(Engine::ShapeKind, {"Box", Engine::ShapeKind::Box}, {"Circle", Engine::ShapeKind::Circle},
            {"Capsule", Engine::ShapeKind::Capsule}, {"Character", Engine::ShapeKind::Character},
            {"Cross", Engine::ShapeKind::Cross})
