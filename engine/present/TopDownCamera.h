#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RectTransform;
class Transform;

/// The mapping from the ground plane to the screen for one frame: world x to the right, world z
/// up the screen, `pixelsPerUnit` pixels per world unit, `center` (world x, z) in the middle of
/// the screen. Screen points are pixels with the origin at the bottom-left, y up.
struct TopDownView {
    Vector2 center;
    float pixelsPerUnit = 32.0f;
    int screenWidth = 540;
    int screenHeight = 960;

    [[nodiscard]] Vector2 WorldToScreen(const Vector3& world) const {
        return {(world.x - center.x) * pixelsPerUnit + static_cast<float>(screenWidth) * 0.5f,
                (world.z - center.y) * pixelsPerUnit + static_cast<float>(screenHeight) * 0.5f};
    }
    /// The ground point (y = 0) under a screen point.
    [[nodiscard]] Vector3 ScreenToWorld(Vector2 screen) const {
        return {(screen.x - static_cast<float>(screenWidth) * 0.5f) / pixelsPerUnit + center.x, 0.0f,
                (screen.y - static_cast<float>(screenHeight) * 0.5f) / pixelsPerUnit + center.y};
    }
};

/// The camera of the top-down view: it looks straight down on the level, showing `viewSize`
/// world units across the shorter side of the window, centred on its own position, which follows
/// `target` (plus `offset`) when one is set. `smoothTime` > 0 eases the follow (seconds to close
/// most of the gap); 0 snaps. Without any camera the view is centred on the origin.
///
/// Framing. A phone's HUD covers part of the screen (a bar along the top, the stick's area along
/// the bottom, or beside the level when the phone lies on its side): with `frame`, a screen-space
/// UI rectangle laid out around what the HUD leaves free, the followed point is held in the middle
/// of that rectangle instead of the middle of the window, so the character never walks under the
/// stick. The frame is measured every frame, so resizes and rotations keep the framing. With
/// `boundsMin` < `boundsMax` (ground x, z) the view stops at the level's edges rather than show
/// the void beyond them: the frame stays inside the bounds on both axes; an axis on which the
/// bounds are smaller than the frame is centred on them. With `fitBoundsWidth` the scale shrinks
/// where needed so the bounds' whole width fits across the frame, whatever the window's shape.
///
/// A level does not know in advance which character the player selected: with `targetTag` set,
/// a missing, destroyed or inactive target is replaced by the first active object with that tag,
/// looked for only while there is none. The first target a camera finds, and any target after a
/// frame with none, is snapped to, so a level never opens with the view sweeping in.
///
/// Feedback. `Shake` jolts the view for a moment (a hard hit), `FlashScreen` tints the whole
/// screen and fades out; both run on game time, so they hold still while the game is paused, and
/// neither draws on the game's random numbers.
class TopDownCamera final : public Component {
    ENGINE_OBJECT(TopDownCamera, Component)

public:
    TopDownCamera() = default;
    ~TopDownCamera() override;

    [[nodiscard]] const Handle<Transform>& GetTarget() const { return target; }
    void SetTarget(Handle<Transform> value) { target = std::move(value); }
    [[nodiscard]] const std::string& GetTargetTag() const { return targetTag; }
    void SetTargetTag(std::string value) { targetTag = std::move(value); }
    [[nodiscard]] float GetViewSize() const { return viewSize; }
    void SetViewSize(float value) { viewSize = value; }
    [[nodiscard]] const Color& GetBackgroundColor() const { return backgroundColor; }
    /// Ground rectangle (world x, z) the view keeps inside; none while min is not below max.
    void SetBounds(Vector2 min, Vector2 max) {
        boundsMin = min;
        boundsMax = max;
    }
    void SetFrame(Handle<RectTransform> value) { frame = std::move(value); }
    void SetFitBoundsWidth(bool value) { fitBoundsWidth = value; }

    /// The view this camera gives on a screen of that size.
    [[nodiscard]] TopDownView GetView(int screenWidth, int screenHeight) const;
    /// The part of a screen of that size the level is framed in (screen pixels, y up): the
    /// frame's rectangle, or the whole screen without a usable one.
    [[nodiscard]] Rect GetFrameRect(int screenWidth, int screenHeight) const;

    /// Jolts the view by up to `strength` world units, easing out over `seconds`. A new shake
    /// replaces a weaker one still running.
    void Shake(float strength, float seconds);
    /// Tints the screen with `color`, fading out over `seconds`.
    void FlashScreen(const Color& color, float seconds);
    /// The tint to draw over the level now (alpha 0 when none).
    [[nodiscard]] Color GetScreenFlash() const;

    /// The first enabled camera on an active object, or null.
    [[nodiscard]] static TopDownCamera* GetMain();
    /// The main camera's view of the current screen, or the default view without a camera.
    [[nodiscard]] static TopDownView GetMainView();
    /// The main camera's frame on the current screen, or the whole screen without a camera.
    [[nodiscard]] static Rect GetMainFrameRect();

    static constexpr float kDefaultViewSize = 16.0f;

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// The target to follow this frame: `target` when active, else one found by `targetTag`.
    [[nodiscard]] const Transform* ResolveTarget();
    /// The shake's offset of the view now (world x, z).
    [[nodiscard]] Vector2 ShakeOffset() const;

    Handle<Transform> target;
    std::string targetTag;
    Vector3 offset;
    float viewSize = kDefaultViewSize;
    float smoothTime = 0.0f;
    Color backgroundColor{0.13f, 0.14f, 0.17f, 1.0f};
    Vector2 boundsMin;
    Vector2 boundsMax;
    Handle<RectTransform> frame;
    bool fitBoundsWidth = false;
    bool followedLastFrame = false;
    // Run-time: the shake and flash running, in game time.
    float shakeStrength = 0.0f;
    float shakeStart = 0.0f;
    float shakeSeconds = 0.0f;
    Color flashColor{0.0f, 0.0f, 0.0f, 0.0f};
    float flashStart = 0.0f;
    float flashSeconds = 0.0f;
};

/// The default view (centred on the origin, 16 units across the shorter side) of a screen.
[[nodiscard]] TopDownView DefaultTopDownView(int screenWidth, int screenHeight);

}  // namespace Engine
