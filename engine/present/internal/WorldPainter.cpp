/*
 * Paints the level as the top-down view sees it, and arrows at the frame's edge for objects
 * outside it. DrawWorld fixes the layers: shapes by sorting order, then world-space canvases,
 * particles, floating texts and debug lines, each over the one before. Positions pass through
 * view.WorldToScreen, which gives pixels with y up, and are flipped by painter.ToPixels, while
 * world sizes are multiplied by pixelsPerUnit. Apart from the UI elements, objects come from the
 * lists their own classes hold.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/effects/FloatingText.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/present/DebugDraw.h"
#include "engine/present/OffscreenMarker.h"
#include "engine/present/ShapeRenderer.h"
#include "engine/present/TopDownCamera.h"
#include "engine/present/internal/Painter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace Engine::Present {
namespace {

// World texts are sized for the portrait default; a bigger window shows the level bigger, and
// its texts grow with it.
float TextScale(const TopDownView& view) {
    // The shorter side decides, so turning the window does not change text size: 540 by 960 gives
    // 1, and both 1080 by 1920 and 1920 by 1080 give 2.
    return static_cast<float>(std::min(view.screenWidth, view.screenHeight)) / 540.0f;
}

// A shape's placement in pixel space: centre, its right and forward axes as pixel directions,
// and its half extents in pixels.
struct Placement {
    Vector2 center;
    Vector2 right;
    Vector2 forward;
    // Circles, characters, crosses and capsule caps use this as their radius or arm length.
    float halfWidth = 0.0f;
    float halfDepth = 0.0f;
};

// Projects the shape's axes onto the ground by dropping world y, then normalises them, so that the
// half extents alone carry the size.
Placement Place(const Painter& painter, const TopDownView& view, const ShapeRenderer& shape) {
    const Transform& transform = shape.GetTransform();
    Placement p;
    p.center = painter.ToPixels(view.WorldToScreen(transform.GetPosition()));
    const Vector3 right = transform.GetRight();
    const Vector3 forward = transform.GetForward();
    // Ground-plane axes to pixels: world x goes right, world z goes up the screen (pixel y down).
    p.right = Vector2{right.x, -right.z}.Normalized();
    p.forward = Vector2{forward.x, -forward.z}.Normalized();
    if (p.right.SqrMagnitude() == 0.0f) p.right = {1.0f, 0.0f};
    if (p.forward.SqrMagnitude() == 0.0f) p.forward = {0.0f, -1.0f};
    const Vector3 scale = transform.GetLossyScale();
    const Vector2 size = shape.GetSize();
    // The absolute value keeps mirrored objects at a positive size: size 2 at scale -1.5 and 40
    // pixels per unit gives 60. The shape's y size pairs with the z scale because depth on the
    // ground runs along z.
    p.halfWidth = std::abs(size.x * scale.x) * 0.5f * view.pixelsPerUnit;
    p.halfDepth = std::abs(size.y * scale.z) * 0.5f * view.pixelsPerUnit;
    return p;
}

void Box(Painter& painter, Vector2 c, Vector2 right, Vector2 forward, float hw, float hd,
         const Color& color) {
    const Vector2 r = right * hw;
    const Vector2 f = forward * hd;
    // The corners go round the edge in order, as FillConvex needs; swapping two would cross the
    // outline.
    const Vector2 corners[4] = {c - r - f, c + r - f, c + r + f, c - r + f};
    painter.FillConvex(corners, 4, color);
}

void Stadium(Painter& painter, Vector2 c, Vector2 right, Vector2 forward, float radius, float halfSpan,
             const Color& color) {
    // Two half circles joined by straight sides: the outline of a capsule seen from above.
    constexpr int kHalfSegments = 12;
    // Each cap adds 13 points, so the 26 places are filled exactly; changing the loop below means
    // changing this size.
    Vector2 points[2 * (kHalfSegments + 1)];
    int n = 0;
    for (int end = 0; end < 2; ++end) {
        // The forward cap runs from the right side over the front to the left, and the other from
        // the left over the back to the right, so the points form one continuous outline. With a
        // span of zero the caps meet and the result is a circle.
        const Vector2 cap = end == 0 ? c + forward * halfSpan : c - forward * halfSpan;
        for (int i = 0; i <= kHalfSegments; ++i) {
            const float a =
                static_cast<float>(i) / kHalfSegments * Mathf::kPi + (end == 0 ? 0.0f : Mathf::kPi);
            points[n++] = cap + right * (std::cos(a) * radius) + forward * (std::sin(a) * radius);
        }
    }
    painter.FillConvex(points, n, color);
}

// Draws the shape and then, if asked for, its state label. An outline is a larger copy painted
// first and covered by the fill, so a translucent fill lets the outline colour show through.
void DrawShape(Painter& painter, const TopDownView& view, const ShapeRenderer& shape) {
    const Placement p = Place(painter, view, shape);
    const float outline = shape.GetOutlineWidth();
    const Color fill = shape.GetShownFillColor();
    const Color& edge = shape.GetOutlineColor();
    const bool outlined = outline > 0.0f && edge.a > 0.0f;
    switch (shape.GetShape()) {
        case ShapeKind::Box:
            if (outlined)
                Box(painter, p.center, p.right, p.forward, p.halfWidth + outline, p.halfDepth + outline,
                    edge);
            Box(painter, p.center, p.right, p.forward, p.halfWidth, p.halfDepth, fill);
            break;
        case ShapeKind::Circle:
            // Only the width counts for a circle; its depth is ignored.
            if (outlined) painter.FillCircle(p.center, p.halfWidth + outline, edge);
            painter.FillCircle(p.center, p.halfWidth, fill);
            break;
        case ShapeKind::Capsule: {
            const float radius = p.halfWidth;
            // The span is the distance from the middle to each cap's centre: half extents of 10
            // and 25 give radius 10 and span 15, which together reach 25 again. A capsule wider
            // than it is deep becomes a circle.
            const float span = std::max(p.halfDepth - radius, 0.0f);
            // Only the radius grows for the outline. Growing the span as well would make the
            // border thicker at the ends than along the sides.
            if (outlined) Stadium(painter, p.center, p.right, p.forward, radius + outline, span, edge);
            Stadium(painter, p.center, p.right, p.forward, radius, span, fill);
            break;
        }
        case ShapeKind::Character: {
            const float r = p.halfWidth;
            // A wedge sticking out of the body towards the facing, so the facing reads at a glance.
            const Vector2 tip = p.center + p.forward * (r * 1.75f);
            // With a radius of 20 the tip lies 35 from the centre, while the base corners are 4
            // forward and 15.6 to the side, about 16 away. They are inside the body, which hides
            // the wedge's base.
            const Vector2 baseLeft = p.center + p.forward * (r * 0.2f) - p.right * (r * 0.78f);
            const Vector2 baseRight = p.center + p.forward * (r * 0.2f) + p.right * (r * 0.78f);
            const Vector2 nose[3] = {tip, baseRight, baseLeft};
            if (outlined) {
                // The wedge's half angle at the tip is about 27 degrees, so a border one outline
                // wide along its sides puts the outer tip 1/sin(27°), about 2.2 widths, further
                // ahead.
                const Vector2 outer[3] = {tip + p.forward * (outline * 2.2f),
                                          baseRight + p.right * (outline * 1.5f),
                                          baseLeft - p.right * (outline * 1.5f)};
                painter.FillConvex(outer, 3, edge);
                painter.FillCircle(p.center, r + outline, edge);
            }
            // The wedge goes before the body so that the body's disc covers its base and only the
            // point sticks out.
            painter.FillConvex(nose, 3, Color::Lerp(fill, Color::White(), 0.45f));
            painter.FillCircle(p.center, r, fill);
            break;
        }
        case ShapeKind::Cross: {
            const float arm = p.halfWidth;
            const float thick = p.halfWidth * 0.34f;
            // Both outline bars come before both fill bars. Painted bar by bar, the second outline
            // would cut across the first bar's fill.
            if (outlined) {
                Box(painter, p.center, p.right, p.forward, arm + outline, thick + outline, edge);
                Box(painter, p.center, p.right, p.forward, thick + outline, arm + outline, edge);
            }
            Box(painter, p.center, p.right, p.forward, arm, thick, fill);
            Box(painter, p.center, p.right, p.forward, thick, arm, fill);
            break;
        }
    }
    // While the label is off its texture is not requested, so the painter frees it after its idle
    // time and makes it again when needed.
    if (!shape.GetShowState()) return;
    const ShapeRenderer::StateLabelProvider provider = ShapeRenderer::GetStateLabelProvider();
    if (!provider) return;
    const std::string_view label = provider(shape.GetGameObject());
    if (label.empty()) return;
    RenderCacheSlot& slot = shape.GetLabelCache();
    std::string& cached = shape.GetCachedLabel();
    // The slot's own version records what the texture was made from, so the label's version
    // must be kept apart from it: bumping the slot's would make the texture look current.
    std::uint32_t& version = shape.GetLabelVersion();
    // The version moves only when the text differs, so an unchanged label reuses its texture. The
    // text is copied because the provider returns only a view of it.
    if (cached != label) {
        cached.assign(label.data(), label.size());
        ++version;
    }
    // Just above the shape as it lies on screen (a wide door is low, a turned one taller).
    const float halfHeight = std::abs(p.right.y) * p.halfWidth + std::abs(p.forward.y) * p.halfDepth;
    // Gives 14 pixels on a window whose shorter side is 540 and 28 at 1080.
    const int labelSize = static_cast<int>(std::round(14.0f * TextScale(view)));
    if (const CachedTexture* text = painter.TextTexture(slot, version, cached, Text::kDefaultFont, labelSize,
                                                        0, TextAlignment::MiddleCenter)) {
        // Pixel y grows downwards, so the label is raised by subtracting: a shape centred at y 300
        // with a half height of 40 has its label centred at 248.
        painter.DrawTextCentered(*text, {p.center.x, p.center.y - halfHeight - 12.0f},
                                 Color{0.95f, 0.95f, 0.95f, 1.0f});
    }
}

void DrawWorldCanvases(Painter& painter, const TopDownView& view, const std::vector<UIElement>& elements) {
    for (const UIElement& element : elements) {
        if (element.canvas->GetRenderMode() != CanvasRenderMode::WorldSpace) continue;
        // Left with y up on purpose, because DrawElement does the flip; converting here would flip
        // it twice.
        const Vector2 origin = view.WorldToScreen(element.canvas->GetTransform().GetPosition());
        // Canvas units become world units and then pixels: 0.01 world units per canvas unit at 50
        // pixels per unit gives a scale of 0.5.
        DrawElement(painter, element, origin, element.canvas->GetWorldUnitsPerPixel() * view.pixelsPerUnit);
    }
}

void DrawParticles(Painter& painter, const TopDownView& view) {
    for (const ParticleEffect* effect : ParticleEffect::GetActiveEffects()) {
        // One radius serves the whole effect. The lower limit keeps particles visible when zoomed
        // out: size 0.1 at 20 pixels per unit would be a radius of 1 and is drawn as 1.5.
        const float radius = std::max(effect->GetSize() * 0.5f * view.pixelsPerUnit, 1.5f);
        for (const Particle& particle : effect->GetParticles()) {
            painter.FillCircle(painter.ToPixels(view.WorldToScreen(particle.position)), radius,
                               effect->ColorOf(particle));
        }
    }
}

void DrawFloatingTexts(Painter& painter, const TopDownView& view) {
    const float scale = TextScale(view);
    for (const FloatingText* floating : FloatingText::GetActiveTexts()) {
        if (floating->GetText().empty()) continue;
        const int size = static_cast<int>(std::round(static_cast<float>(floating->GetFontSize()) * scale));
        const CachedTexture* text = painter.TextTexture(
            floating->GetRenderCache(), floating->GetContentVersion(), floating->GetText(),
            Text::kDefaultFont, size, 0, TextAlignment::MiddleCenter);
        if (!text) continue;
        Color color = floating->GetColor();
        // Opacity goes into the tint and not into the texture, so a fading text keeps using the
        // one it has.
        color.a *= floating->GetOpacity();
        painter.DrawTextCentered(
            *text, painter.ToPixels(view.WorldToScreen(floating->GetTransform().GetPosition())), color);
    }
}

void DrawDebugLines(Painter& painter, const TopDownView& view) {
    for (const DebugLine& line : DebugDraw::GetLines()) {
        painter.Line(painter.ToPixels(view.WorldToScreen(line.from)),
                     painter.ToPixels(view.WorldToScreen(line.to)), line.color);
    }
}

}  // namespace

// Works in screen pixels with y up, like the frame it is given, and converts only the finished
// corners with ToPixels.
void DrawOffscreenMarkers(Painter& painter, const TopDownView& view, const Rect& frame) {
    const float scale = TextScale(view);
    for (const OffscreenMarker* marker : OffscreenMarker::GetActiveMarkers()) {
        const Vector2 at = view.WorldToScreen(marker->GetTransform().GetPosition());
        const float size = marker->GetSize() * scale;
        const float margin = marker->GetMargin() * scale;
        if (frame.Contains(at)) continue;
        // Along the line from the frame's centre to the object, as far as the frame's edge lets
        // the arrow go (its tip a margin inside).
        const Vector2 centre = frame.Center();
        Vector2 direction = at - centre;
        const float length = direction.Magnitude();
        // An object practically at the centre gives no direction to divide out, so it gets no
        // arrow.
        if (length < 1e-3f) continue;
        direction = direction / length;
        // A margin larger than half the frame would turn the limits negative and send the arrow
        // the wrong way, so at least 1 pixel remains.
        const float halfWidth = std::max(frame.width * 0.5f - margin, 1.0f);
        const float halfHeight = std::max(frame.height * 0.5f - margin, 1.0f);
        // Takes the nearer of the distances at which the ray meets the side and the top or bottom
        // limit. With limits of 180 and 380 and direction (0.6, 0.8) these are 300 and 475, so the
        // tip lands at (180, 240) from the centre. An axis with almost no movement gets 1e9 and
        // never decides; a unit direction always has another that does.
        const float reach =
            std::min(std::abs(direction.x) > 1e-5f ? halfWidth / std::abs(direction.x) : 1e9f,
                     std::abs(direction.y) > 1e-5f ? halfHeight / std::abs(direction.y) : 1e9f);
        const Vector2 tip = centre + direction * reach;
        const Vector2 back = tip - direction * size;
        // At right angles to the direction, half the base long: an arrow of size 20 is 20 long and
        // 22 wide.
        const Vector2 side{-direction.y * size * 0.55f, direction.x * size * 0.55f};
        const Vector2 outline = direction * (2.5f * scale);
        const Vector2 arrow[3] = {painter.ToPixels(tip), painter.ToPixels(back + side),
                                  painter.ToPixels(back - side)};
        const Vector2 shadow[3] = {painter.ToPixels(tip + outline),
                                   painter.ToPixels(back + side * 1.25f - outline),
                                   painter.ToPixels(back - side * 1.25f - outline)};
        // The dark, slightly larger triangle is painted first and remains as a rim around the
        // arrow.
        painter.FillConvex(shadow, 3, Color{0.05f, 0.05f, 0.07f, 0.85f});
        painter.FillConvex(arrow, 3, marker->GetColor());
    }
}

void DrawWorld(Painter& painter, const TopDownView& view, const std::vector<UIElement>& elements) {
    // Scratch of this thread's drawing, kept between frames.
    static thread_local std::vector<const ShapeRenderer*> shapes;
    // The pointers are copied so that sorting leaves the list of active renderers in its own
    // order. The scratch is refilled on every call, so pointers left from an earlier frame are
    // never followed.
    shapes.assign(ShapeRenderer::GetActiveRenderers().begin(), ShapeRenderer::GetActiveRenderers().end());
    // A stable sort keeps shapes of equal order in list order, so overlapping ones do not swap
    // places because of the sort.
    std::stable_sort(shapes.begin(), shapes.end(), [](const ShapeRenderer* a, const ShapeRenderer* b) {
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    for (const ShapeRenderer* shape : shapes) DrawShape(painter, view, *shape);
    DrawWorldCanvases(painter, view, elements);
    DrawParticles(painter, view);
    DrawFloatingTexts(painter, view);
    DrawDebugLines(painter, view);
}

}  // namespace Engine::Present
