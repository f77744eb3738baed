#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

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
/// Framing. A HUD along the top and a stick along the bottom cover part of a phone's screen:
/// with `bottomOverlay` and `topOverlay` (screen-space UI rects) the camera's position is held at
/// the middle of the band between the bottom overlay's top edge and the top overlay's bottom
/// edge, instead of the middle of the window, so the followed character never walks under the
/// stick. The overlays are measured every frame, so resizes and rotations keep the framing.
/// With `boundsMin` < `boundsMax` (ground x, z) the view stops at the level's edges rather than
/// show the void beyond them: along x the window, along z the band, stays inside the bounds; an
/// axis on which the bounds are smaller than the view is centred on them.
///
/// A level does not know in advance which character the player selected: with `targetTag` set,
/// a missing, destroyed or inactive target is replaced by the first active object with that tag,
/// looked for only while there is none. The first target a camera finds, and any target after a
/// frame with none, is snapped to, so a level never opens with the view sweeping in.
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
    void SetOverlays(Handle<RectTransform> bottom, Handle<RectTransform> top) {
        bottomOverlay = std::move(bottom);
        topOverlay = std::move(top);
    }

    /// The view this camera gives on a screen of that size.
    [[nodiscard]] TopDownView GetView(int screenWidth, int screenHeight) const;

    /// The first enabled camera on an active object, or null.
    [[nodiscard]] static TopDownCamera* GetMain();
    /// The main camera's view of the current screen, or the default view without a camera.
    [[nodiscard]] static TopDownView GetMainView();

    static constexpr float kDefaultViewSize = 16.0f;

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// The target to follow this frame: `target` when active, else one found by `targetTag`.
    [[nodiscard]] const Transform* ResolveTarget();

    Handle<Transform> target;
    std::string targetTag;
    Vector3 offset;
    float viewSize = kDefaultViewSize;
    float smoothTime = 0.0f;
    Color backgroundColor{0.13f, 0.14f, 0.17f, 1.0f};
    Vector2 boundsMin;
    Vector2 boundsMax;
    Handle<RectTransform> bottomOverlay;
    Handle<RectTransform> topOverlay;
    bool followedLastFrame = false;
};

/// The default view (centred on the origin, 16 units across the shorter side) of a screen.
[[nodiscard]] TopDownView DefaultTopDownView(int screenWidth, int screenHeight);

}  // namespace Engine
