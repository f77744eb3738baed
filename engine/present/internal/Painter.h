#pragma once

// Drawing with SDL for the window. Internal to engine/present: this header carries SDL types and
// must not be included by public headers.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RenderCache.h"
#include "engine/ui/Text.h"

namespace Engine {

struct UIElement;
struct TopDownView;

namespace Present {

/// A texture made for an object (a text, a picture), kept between frames.
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint32_t serial = 1;
    std::int64_t lastUsedFrame = 0;
    int pixelSize = 0;
    int wrapWidth = 0;
    int alignment = 0;
    bool failed = false;  // a picture that could not be loaded: not retried every frame
    bool inUse = false;
};

/// Wraps one SDL renderer: shapes in pixel coordinates (origin top-left, y down, as SDL draws),
/// cached textures for texts and pictures, and fonts.
class Painter {
public:
    Painter(SDL_Renderer* renderer, std::uint64_t ownerId);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    [[nodiscard]] SDL_Renderer* Renderer() const { return renderer; }
    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }
    void BeginFrame(std::int64_t frame, int outputWidth, int outputHeight);
    /// Frees textures no object has asked for in a while.
    void EndFrame();

    /// Screen space (y up) to pixel space (y down).
    [[nodiscard]] Vector2 ToPixels(Vector2 screen) const {
        return {screen.x, static_cast<float>(height) - screen.y};
    }
    [[nodiscard]] SDL_FRect ToPixels(const Rect& screen) const {
        return {screen.x, static_cast<float>(height) - screen.y - screen.height, screen.width, screen.height};
    }

    void Clear(const Color& color);
    void FillRect(const SDL_FRect& rect, const Color& color);
    /// A convex polygon (pixel points in order).
    void FillConvex(const Vector2* points, int count, const Color& color);
    void FillCircle(Vector2 center, float radius, const Color& color);
    /// A ring between two radii.
    void FillRing(Vector2 center, float innerRadius, float outerRadius, const Color& color);
    void Line(Vector2 from, Vector2 to, const Color& color);
    /// A textured triangle fan (first vertex the centre), for radial fills.
    void TexturedFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& fan);
    /// Draws `texture` (or its `source` part) into `target`, tinted.
    void Blit(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, const Color& tint);

    /// The texture of a picture file (relative to the assets folder), or null when it cannot be
    /// loaded (warned once).
    const CachedTexture* Picture(RenderCacheSlot& slot, const std::string& path);
    /// The texture of a text at a pixel size, wrapped at `wrapWidth` pixels (0: only at line
    /// breaks). `version` changes whenever the text or its font changed.
    const CachedTexture* TextTexture(RenderCacheSlot& slot, std::uint32_t version, const std::string& text,
                                     const std::string& fontPath, int pixelSize, int wrapWidth,
                                     TextAlignment alignment);

    /// Text laid into a rectangle (pixel space) with an alignment.
    void DrawText(const CachedTexture& text, const SDL_FRect& box, TextAlignment alignment,
                  const Color& color);
    /// Text centred on a point, with a dark shadow so it reads over any floor.
    void DrawTextCentered(const CachedTexture& text, Vector2 center, const Color& color);

private:
    TTF_Font* Font(const std::string& path, int pixelSize);
    CachedTexture* Resolve(RenderCacheSlot& slot);
    CachedTexture& Claim(RenderCacheSlot& slot);

    SDL_Renderer* renderer;
    std::uint64_t owner;
    int width = 0;
    int height = 0;
    std::int64_t frame = 0;
    std::vector<CachedTexture> textures;
    std::vector<std::uint32_t> freeTextures;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::vector<SDL_Vertex> vertices;
    std::vector<std::string> warnedPictures;
};

/// Draws the level seen from above: shapes, world-space canvases, particles, floating texts and
/// debug lines.
void DrawWorld(Painter& painter, const TopDownView& view, const std::vector<UIElement>& elements);
/// Draws the arrows of the offscreen markers whose objects lie outside `frame` (screen pixels,
/// y up), at its edge.
void DrawOffscreenMarkers(Painter& painter, const TopDownView& view, const Rect& frame);
/// Draws the screen-space canvases' elements over everything.
void DrawScreenUI(Painter& painter, const std::vector<UIElement>& elements);
/// Draws one UI element: `origin` (screen pixels, y up) and `scale` (pixels per canvas unit) map
/// its canvas rectangle to the screen.
void DrawElement(Painter& painter, const UIElement& element, Vector2 origin, float scale);

[[nodiscard]] inline SDL_Color ToSdl(const Color& color) {
    const std::uint32_t rgba = color.ToRGBA8();
    return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                     static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
}

[[nodiscard]] inline Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace Present
}  // namespace Engine
