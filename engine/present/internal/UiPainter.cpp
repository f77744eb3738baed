/*
 * Paints laid-out UI elements: images, texts, sliders, joysticks and scroll bars. DrawElement maps
 * an element's canvas rectangle to the screen, flips it into a pixel box, sets up clipping and
 * passes the box on according to the element's kind. DrawScreenUI feeds it the overlay canvases,
 * while world-space canvases use the same function with an origin and scale of their own. The
 * drawing functions cast element.source by that kind without a check, so the two must agree.
 * Elements are painted in list order, later ones over earlier ones.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/present/internal/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace Engine::Present {
namespace {

// Clips drawing to the element's scroll view while it lives.
class ClipScope {
public:
    // The clip rectangle is in canvas units and goes through the same origin and scale as the
    // element's own rectangle in DrawElement, so both stay aligned at any scale.
    ClipScope(Painter& painter, const UIElement& element, Vector2 origin, float scale) : painter(painter) {
        if (!element.clipped) return;
        const Rect& c = element.clip;
        const SDL_FRect area = painter.ToPixels(
            Rect{origin.x + c.x * scale, origin.y + c.y * scale, c.width * scale, c.height * scale});
        // Edges are rounded outwards so that partly covered pixels stay visible. A view from 10.4
        // to 30.4 becomes 10 to 31, width 21; rounding the width of 20 by itself would lose the
        // last column.
        const SDL_Rect pixels{
            static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
            static_cast<int>(std::ceil(area.x + area.w)) - static_cast<int>(std::floor(area.x)),
            static_cast<int>(std::ceil(area.y + area.h)) - static_cast<int>(std::floor(area.y))};
        // An empty view sets no clip at all. The caller has to ask Hides() and skip drawing,
        // otherwise the element would appear unclipped.
        hides = pixels.w <= 0 || pixels.h <= 0;
        if (!hides) SDL_RenderSetClipRect(painter.Renderer(), &pixels);
        active = !hides;
    }
    ~ClipScope() {
        // Passing null turns clipping off rather than bringing back an earlier rectangle, so these
        // scopes must not be nested.
        if (active) SDL_RenderSetClipRect(painter.Renderer(), nullptr);
    }
    // A copy would switch the clip off when it is destroyed, while the original is still in use.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;
    [[nodiscard]] bool Hides() const { return hides; }

private:
    Painter& painter;
    bool active = false;
    bool hides = false;
};

// The group's alpha scales only the alpha, so a fading group turns transparent without darkening.
Color ElementTint(const UIElement& element) {
    return {element.tint.r, element.tint.g, element.tint.b, element.tint.a * element.groupAlpha};
}

// The part of a picture (and of the rectangle) a horizontal or vertical fill shows.
void LinearFill(const Image& image, const SDL_FRect& box, int textureWidth, int textureHeight,
                SDL_FRect& outBox, SDL_Rect& outSource) {
    // Box and source are cut by the same share, so the picture is revealed rather than squeezed.
    // At 0.25, a box 200 wide and a texture 64 wide give 50 and 16; from the right, the box starts
    // 150 further along and the source at 48.
    const float amount = image.GetFillAmount();
    outBox = box;
    outSource = SDL_Rect{0, 0, textureWidth, textureHeight};
    if (image.GetFillMethod() == FillMethod::Horizontal) {
        outBox.w = box.w * amount;
        outSource.w = static_cast<int>(std::round(static_cast<float>(textureWidth) * amount));
        if (image.GetFillOrigin() == 1) {  // from the right
            outBox.x = box.x + box.w - outBox.w;
            outSource.x = textureWidth - outSource.w;
        }
    } else {
        // Radial fills were sent to RadialFill before this point, so this branch serves the
        // vertical ones.
        outBox.h = box.h * amount;
        outSource.h = static_cast<int>(std::round(static_cast<float>(textureHeight) * amount));
        if (image.GetFillOrigin() == 1) {  // from the top: pixel space is y down
            outSource.y = 0;
        } else {
            // Filling from the bottom keeps the lower part: at 0.3 a box 100 high becomes 30 high
            // and starts 70 further down.
            outBox.y = box.y + box.h - outBox.h;
            outSource.y = textureHeight - outSource.h;
        }
    }
}

// Builds a fan from the box's centre to points along its edge, from the start angle through the
// filled share of a turn. A full fill takes 48 steps of 7.5 degrees, so the corners, 45 degrees
// from any start, fall exactly on a step.
void RadialFill(Painter& painter, const Image& image, SDL_Texture* texture, const SDL_FRect& box,
                const Color& tint) {
    const float amount = image.GetFillAmount();
    if (amount <= 0.0f) return;
    // Start angle per origin, measured in pixel space (y down): bottom, right, top, left.
    static constexpr float kStart[4] = {0.5f * Mathf::kPi, 0.0f, -0.5f * Mathf::kPi, Mathf::kPi};
    // The clamp keeps an origin outside 0 to 3 from reading past the table.
    const float start = kStart[std::clamp(image.GetFillOrigin(), 0, 3)];
    // On screen (y down) a clockwise sweep has growing angles.
    const float sweep = amount * 2.0f * Mathf::kPi * (image.GetFillClockwise() ? 1.0f : -1.0f);
    const SDL_Color c = ToSdl(tint);
    const Vector2 center{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    const float rx = box.w * 0.5f;
    const float ry = box.h * 0.5f;
    // A sweep around the rectangle: points on a circle that circumscribes it, clipped to the box.
    // Scratch of this thread's drawing, kept between fills.
    static thread_local std::vector<SDL_Vertex> fan;
    fan.clear();
    fan.push_back(SDL_Vertex{{center.x, center.y}, c, {0.5f, 0.5f}});
    // Half a turn takes 24 steps. The minimum of 4 also keeps the division below from being by
    // zero for very small amounts.
    const int steps = std::max(4, static_cast<int>(48.0f * amount));
    // Running up to and including steps puts the last point exactly on the end angle.
    for (int i = 0; i <= steps; ++i) {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        float dx = std::cos(a);
        float dy = std::sin(a);
        // Dividing by the larger component moves the point from the unit circle out to the unit
        // square: (0.866, 0.5) becomes (1, 0.577). That component is never below about 0.707, so
        // the division is always defined.
        const float scale = 1.0f / std::max(std::abs(dx), std::abs(dy));
        dx *= scale;
        dy *= scale;
        // Position and texture coordinate come from the same dx and dy, so the picture stays
        // undistorted: (1, 1) is the lower right corner in both.
        fan.push_back(
            SDL_Vertex{{center.x + dx * rx, center.y + dy * ry}, c, {0.5f + dx * 0.5f, 0.5f + dy * 0.5f}});
    }
    painter.TexturedFan(texture, fan);
}

// Picks the tint, then the picture, then the area, then the fill. With no sprite, an empty path or
// a failed load, the same area is drawn in the plain tint instead.
void DrawImage(Painter& painter, const UIElement& element, const SDL_FRect& box) {
    const Image& image = static_cast<const Image&>(*element.source);
    const Color tint = Multiply(image.GetColor(), ElementTint(element));
    if (tint.a <= 0.0f) return;
    const CachedTexture* picture = nullptr;
    if (const auto& sprite = image.GetSprite(); sprite && !sprite->GetPath().empty()) {
        // The cache slot belongs to the sprite, so images that share a sprite share one texture.
        picture = painter.Picture(sprite->GetRenderCache(), sprite->GetPath());
    }
    SDL_FRect target = box;
    if (picture && image.GetPreserveAspect() && picture->width > 0 && picture->height > 0) {
        const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
        // A square picture in a box of 200 by 100 becomes 100 by 100, moved 50 to the right. The
        // divisions are defined because DrawElement has already dropped boxes without width or
        // height.
        if (box.w / box.h > aspect) {
            target.w = box.h * aspect;
            target.x = box.x + (box.w - target.w) * 0.5f;
        } else {
            target.h = box.w / aspect;
            target.y = box.y + (box.h - target.h) * 0.5f;
        }
    }
    if (image.GetImageType() == ImageType::Filled) {
        if (image.GetFillMethod() == FillMethod::Radial360) {
            RadialFill(painter, image, picture ? picture->texture : nullptr, target, tint);
            return;
        }
        SDL_FRect part;
        SDL_Rect source;
        // Without a picture the size of 1 by 1 only fills the parameters; the source is then
        // unused, as FillRect needs just the part.
        LinearFill(image, target, picture ? picture->width : 1, picture ? picture->height : 1, part, source);
        if (picture) {
            painter.Blit(picture->texture, &source, part, tint);
        } else {
            painter.FillRect(part, tint);
        }
        return;
    }
    if (picture) {
        painter.Blit(picture->texture, nullptr, target, tint);
    } else {
        painter.FillRect(target, tint);
    }
}

void DrawText(Painter& painter, const UIElement& element, const SDL_FRect& box, float scale) {
    const Text& text = static_cast<const Text&>(*element.source);
    const Color tint = Multiply(text.GetColor(), ElementTint(element));
    if (tint.a <= 0.0f || text.GetText().empty()) return;
    // Text is rendered at its final pixel size rather than stretched: font size 24 at scale 1.5
    // gives 36. A change of scale that alters this number therefore makes a new texture.
    const int pixelSize = static_cast<int>(std::round(static_cast<float>(text.GetFontSize()) * scale));
    if (pixelSize < 1) return;
    // Zero means no wrapping to TextTexture, so a very narrow box must still pass at least 1.
    const int wrap = text.GetWrap() ? std::max(static_cast<int>(box.w), 1) : 0;
    const CachedTexture* texture =
        painter.TextTexture(text.GetRenderCache(), text.GetContentVersion(), text.GetText(), text.GetFont(),
                            pixelSize, wrap, text.GetAlignment());
    if (texture) painter.DrawText(*texture, box, text.GetAlignment(), tint);
}

void DrawSlider(Painter& painter, const UIElement& element, const SDL_FRect& box) {
    const Slider& slider = static_cast<const Slider&>(*element.source);
    // White with the group's alpha, so multiplying by it changes only transparency. The element's
    // tint is not used for sliders.
    const Color alpha{1.0f, 1.0f, 1.0f, element.groupAlpha};
    painter.FillRect(box, Multiply(slider.GetBackgroundColor(), alpha));
    const float t = slider.GetNormalizedValue();
    SDL_FRect fill = box;
    // The fill is cut to the value's share and moved when it grows from the far side. With a box
    // at x 10, 200 wide, and a value of 0.25 it is 50 wide, starting at 10 or, right to left, at
    // 160. Pixel y points down, so it is the upward direction that needs the shift.
    switch (slider.GetDirection()) {
        case SliderDirection::LeftToRight:
            fill.w = box.w * t;
            break;
        case SliderDirection::RightToLeft:
            fill.w = box.w * t;
            fill.x = box.x + box.w - fill.w;
            break;
        case SliderDirection::BottomToTop:
            fill.h = box.h * t;
            fill.y = box.y + box.h - fill.h;
            break;
        case SliderDirection::TopToBottom:
            fill.h = box.h * t;
            break;
    }
    painter.FillRect(fill, Multiply(slider.GetFillColor(), alpha));
}

void DrawJoystick(Painter& painter, const UIElement& element) {
    const Joystick& stick = static_cast<const Joystick&>(*element.source);
    // A floating stick's rectangle is where a thumb may land; the pad is drawn where it is.
    const SDL_FRect box = painter.ToPixels(stick.GetPadScreenRect());
    if (box.w <= 0.0f || box.h <= 0.0f) return;
    // Only a floating stick that nobody is dragging gets the idle alpha; a fixed one keeps full
    // strength.
    const bool resting = stick.IsFloating() && !stick.IsDragging();
    const Color alpha{1.0f, 1.0f, 1.0f, element.groupAlpha * (resting ? stick.GetIdleAlpha() : 1.0f)};
    const Vector2 center{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    const float radius = std::min(box.w, box.h) * 0.5f;
    // A radius of 100 gives an outline of 4, while a radius of 40 would give 1.6 and is raised to
    // 2.
    const float outline = std::max(2.0f, radius * 0.04f);
    painter.FillCircle(center, radius, Multiply(stick.GetBackgroundColor(), alpha));
    painter.FillRing(center, radius - outline, radius, Multiply(stick.GetOutlineColor(), alpha));
    const Vector2 offset = stick.GetHandleOffset();
    // With radius 100 the knob is 42 and travels at most 58, so at offset length 1 it reaches
    // exactly 100. A handle range below 1 shortens the travel, and one above 1 counts as 1.
    const float knob = radius * 0.42f;
    // At full deflection the knob touches the rim from inside, so it never leaves the pad.
    const float travel = (radius - knob) * std::min(stick.GetHandleRange(), 1.0f);
    // Screen space is y up, pixels are y down.
    const Vector2 knobCenter{center.x + offset.x * travel, center.y - offset.y * travel};
    // The larger disc underneath becomes the knob's outline once the knob covers its middle.
    painter.FillCircle(knobCenter, knob + outline, Multiply(stick.GetOutlineColor(), alpha));
    painter.FillCircle(knobCenter, knob, Multiply(stick.GetHandleColor(), alpha));
}

void DrawScrollBar(Painter& painter, const UIElement& element, const SDL_FRect& box, float scale) {
    const ScrollRect& view = static_cast<const ScrollRect&>(*element.source);
    const float overflow = view.GetMaxScrollOffset();
    // Content that fits its view has nothing to scroll, so no bar is drawn; this also guards the
    // division by overflow below.
    if (overflow <= 0.0f) return;
    // A thin bar along the right edge: its thumb's length is the share of the list in view.
    const float viewUnits = box.h / scale;
    const float width = std::max(4.0f, 5.0f * scale);
    const SDL_FRect track{box.x + box.w - width - 3.0f * scale, box.y, width, box.h};
    // Both lengths are in canvas units here. A view of 400 with 600 more to scroll shows 0.4 of
    // the list, so its thumb takes 160 of a 400 pixel track.
    const float share = viewUnits / (viewUnits + overflow);
    // In a very long list the thumb stops shrinking at three times its width.
    const float thumbHeight = std::max(track.h * share, 3.0f * width);
    const float along = view.GetScrollOffset() / overflow;
    // The thumb moves over what it leaves free of the track, so it meets the lower end exactly at
    // the largest offset: 240 free pixels at half offset put it 120 down.
    const SDL_FRect thumb{track.x, track.y + (track.h - thumbHeight) * along, track.w, thumbHeight};
    const Color alpha{1.0f, 1.0f, 1.0f, element.groupAlpha};
    painter.FillRect(track, Multiply(Color{1.0f, 1.0f, 1.0f, 0.08f}, alpha));
    painter.FillRect(thumb, Multiply(Color{1.0f, 1.0f, 1.0f, 0.45f}, alpha));
}

}  // namespace

// The rectangle is scaled first and then moved by the origin, still with y up; ToPixels flips it
// once at the end. The clip lasts until this function returns, so it covers whichever drawing
// function runs.
void DrawElement(Painter& painter, const UIElement& element, Vector2 origin, float scale) {
    const Rect& r = element.rect;
    const Rect screen{origin.x + r.x * scale, origin.y + r.y * scale, r.width * scale, r.height * scale};
    const SDL_FRect box = painter.ToPixels(screen);
    if (box.w <= 0.0f || box.h <= 0.0f) return;
    // Inside a scroll view only the part within the view shows.
    const ClipScope clip(painter, element, origin, scale);
    if (clip.Hides()) return;
    switch (element.kind) {
        case UIElementKind::Image:
            DrawImage(painter, element, box);
            break;
        case UIElementKind::Text:
            DrawText(painter, element, box, scale);
            break;
        case UIElementKind::Slider:
            DrawSlider(painter, element, box);
            break;
        case UIElementKind::Joystick:
            DrawJoystick(painter, element);
            break;
        case UIElementKind::ScrollBar:
            DrawScrollBar(painter, element, box, scale);
            break;
    }
}

void DrawScreenUI(Painter& painter, const std::vector<UIElement>& elements) {
    for (const UIElement& element : elements) {
        // World-space canvases share this list and are drawn by DrawWorld, so they are passed over
        // here. Every element needs a canvas.
        if (element.canvas->GetRenderMode() != CanvasRenderMode::ScreenSpaceOverlay) continue;
        DrawElement(painter, element, Vector2::Zero(), element.scale);
    }
}

}  // namespace Engine::Present
