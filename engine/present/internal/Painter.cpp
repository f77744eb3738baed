/*
 * Draws shapes, lines, pictures and text through one SDL renderer and keeps the textures and fonts
 * they need between frames. BeginFrame sets the frame number and size that the cache and the y
 * flip work with, draw calls follow in painting order, and EndFrame frees textures that have gone
 * idle. Callers hold a RenderCacheSlot per object: Resolve turns it into a live cache entry, and
 * Claim gives it one when that misses. Picture and TextTexture build on those two and return an
 * entry to paint. Polygons, circles, rings and fans share one scratch vertex buffer.
 */
#include "engine/present/internal/Painter.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"

namespace Engine::Present {
namespace {

// Textures no object asked for during this many frames are freed (destroyed labels, old texts).
constexpr std::int64_t kTextureIdleFrames = 120;

// The segment count grows with the radius in pixels but stays within 12 to 72: radius 41 gives 36,
// radius 5 is raised to 12 and radius 100 is capped at 72.
int CircleSegments(float radius) {
    return std::clamp(static_cast<int>(radius * 0.9f), 12, 72);
}

// Gives 0 for left, 1 for centre and 2 for right. TextTexture stores this number in the cache
// entry and compares it later; the vertical part is left out there because it only moves the
// finished texture.
int HorizontalAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return 0;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return 2;
        default:
            return 1;
    }
}

int VerticalAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            return 0;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

// SDL starts with blending off for draw calls, so without this mode the alpha of filled shapes and
// lines would have no effect. The owner id is what Resolve uses to tell this painter's slots from
// another's.
Painter::Painter(SDL_Renderer* sdlRenderer, std::uint64_t ownerId) : renderer(sdlRenderer), owner(ownerId) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The renderer is not destroyed here and has to outlive the painter, because SDL_DestroyRenderer
// also frees the textures that belong to it.
Painter::~Painter() {
    for (CachedTexture& entry : textures) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
}

// Has to run before the frame's drawing: ToPixels flips y with this height, and cache entries are
// stamped with this frame number.
void Painter::BeginFrame(std::int64_t frameNumber, int outputWidth, int outputHeight) {
    frame = frameNumber;
    width = outputWidth;
    height = outputHeight;
}

void Painter::EndFrame() {
    for (std::size_t i = 0; i < textures.size(); ++i) {
        CachedTexture& entry = textures[i];
        // An entry last used in frame 100 survives through frame 220, where the difference is 120,
        // and is freed at the end of frame 221.
        if (!entry.inUse || frame - entry.lastUsedFrame <= kTextureIdleFrames) continue;
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        // Read before the reset, since a fresh CachedTexture starts again at serial 1 and an old
        // slot could then match whatever is stored here next.
        const std::uint32_t nextSerial = entry.serial + 1;
        entry = CachedTexture{};
        entry.serial = nextSerial;  // slots that still name this entry now miss it
        // The vector is never shrunk. The place is reused instead, so the indices held by other
        // slots keep their meaning.
        freeTextures.push_back(static_cast<std::uint32_t>(i));
    }
}

// The background is always opaque: the colour's own alpha is ignored.
void Painter::Clear(const Color& color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
}

// The size check also serves fills at zero: an empty slider or linear image fill arrives here with
// no width or height and draws nothing.
void Painter::FillRect(const SDL_FRect& rect, const Color& color) {
    if (color.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &rect);
}

// Splits the polygon into a fan around points[0], so four points give the triangles 0-1-2 and
// 0-2-3. A concave outline would be filled outside its edges. Either winding works, as SDL does
// not cull.
void Painter::FillConvex(const Vector2* points, int count, const Color& color) {
    if (count < 3 || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    // Clearing keeps the capacity, so later shapes of similar size need no new allocation.
    vertices.clear();
    for (int i = 1; i + 1 < count; ++i) {
        vertices.push_back(SDL_Vertex{{points[0].x, points[0].y}, c, {0.0f, 0.0f}});
        vertices.push_back(SDL_Vertex{{points[i].x, points[i].y}, c, {0.0f, 0.0f}});
        vertices.push_back(SDL_Vertex{{points[i + 1].x, points[i + 1].y}, c, {0.0f, 0.0f}});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

// Each segment is its own triangle from the centre to two rim points. The end angle of one is
// computed exactly like the start angle of the next, so neighbours share an edge without a gap.
void Painter::FillCircle(Vector2 center, float radius, const Color& color) {
    if (radius <= 0.0f || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    const int segments = CircleSegments(radius);
    vertices.clear();
    for (int i = 0; i < segments; ++i) {
        const float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::kPi;
        const float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2.0f * Mathf::kPi;
        vertices.push_back(SDL_Vertex{{center.x, center.y}, c, {0.0f, 0.0f}});
        vertices.push_back(
            SDL_Vertex{{center.x + std::cos(a0) * radius, center.y + std::sin(a0) * radius}, c, {0, 0}});
        vertices.push_back(
            SDL_Vertex{{center.x + std::cos(a1) * radius, center.y + std::sin(a1) * radius}, c, {0, 0}});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

// Each segment is a four-sided piece cut into two triangles, i0-o0-o1 and i0-o1-i1. Nothing is
// drawn inside the inner radius, so what was painted there before stays visible.
void Painter::FillRing(Vector2 center, float innerRadius, float outerRadius, const Color& color) {
    if (outerRadius <= innerRadius || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    const int segments = CircleSegments(outerRadius);
    vertices.clear();
    for (int i = 0; i < segments; ++i) {
        const float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::kPi;
        const float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2.0f * Mathf::kPi;
        const SDL_FPoint i0{center.x + std::cos(a0) * innerRadius, center.y + std::sin(a0) * innerRadius};
        const SDL_FPoint i1{center.x + std::cos(a1) * innerRadius, center.y + std::sin(a1) * innerRadius};
        const SDL_FPoint o0{center.x + std::cos(a0) * outerRadius, center.y + std::sin(a0) * outerRadius};
        const SDL_FPoint o1{center.x + std::cos(a1) * outerRadius, center.y + std::sin(a1) * outerRadius};
        vertices.push_back(SDL_Vertex{i0, c, {0, 0}});
        vertices.push_back(SDL_Vertex{o0, c, {0, 0}});
        vertices.push_back(SDL_Vertex{o1, c, {0, 0}});
        vertices.push_back(SDL_Vertex{i0, c, {0, 0}});
        vertices.push_back(SDL_Vertex{o1, c, {0, 0}});
        vertices.push_back(SDL_Vertex{i1, c, {0, 0}});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Painter::Line(Vector2 from, Vector2 to, const Color& color) {
    if (color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer, from.x, from.y, to.x, to.y);
}

// Expands the fan into separate triangles in the shared buffer. Tint comes from the vertex
// colours, and a null texture gives a plain coloured fan, which RadialFill relies on when it has
// no picture.
void Painter::TexturedFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& fan) {
    if (fan.size() < 3) return;
    vertices.clear();
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        vertices.push_back(fan[0]);
        vertices.push_back(fan[i]);
        vertices.push_back(fan[i + 1]);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Painter::Blit(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, const Color& tint) {
    if (!texture || tint.a <= 0.0f || target.w <= 0.0f || target.h <= 0.0f) return;
    const SDL_Color c = ToSdl(tint);
    // SDL keeps the colour and alpha mod on the texture, and one texture may be drawn with several
    // tints, so both are set on every call.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer, texture, source, &target);
}

// A slot is only a claim to an entry. It misses if another painter filled it, if its index is out
// of range, or if the entry was freed since, which the changed serial shows.
CachedTexture* Painter::Resolve(RenderCacheSlot& slot) {
    if (slot.owner != owner || slot.index >= textures.size()) return nullptr;
    CachedTexture& entry = textures[slot.index];
    if (!entry.inUse || entry.serial != slot.serial) return nullptr;
    return &entry;
}

// A slot that still resolves keeps its entry and serial and only loses the old texture. Otherwise
// a freed place is taken before the vector grows. Growth can move all entries, so a returned
// reference or pointer must not be kept across a later Claim.
CachedTexture& Painter::Claim(RenderCacheSlot& slot) {
    if (CachedTexture* existing = Resolve(slot)) {
        if (existing->texture) SDL_DestroyTexture(existing->texture);
        existing->texture = nullptr;
        existing->failed = false;
        return *existing;
    }
    std::uint32_t index = 0;
    if (!freeTextures.empty()) {
        index = freeTextures.back();
        freeTextures.pop_back();
    } else {
        index = static_cast<std::uint32_t>(textures.size());
        textures.emplace_back();
    }
    CachedTexture& entry = textures[index];
    entry.inUse = true;
    slot.owner = owner;
    slot.index = index;
    slot.serial = entry.serial;
    return entry;
}

// A hit does not compare the path, so a slot has to stand for one picture. A failed load keeps its
// entry with a null texture: later calls return null without touching the disk until the entry
// goes idle and is freed.
const CachedTexture* Painter::Picture(RenderCacheSlot& slot, const std::string& path) {
    if (CachedTexture* cached = Resolve(slot)) {
        cached->lastUsedFrame = frame;
        return cached->texture ? cached : nullptr;
    }
    CachedTexture& entry = Claim(slot);
    entry.lastUsedFrame = frame;
    const std::string file = AssetDatabase::Resolve(path).string();
    entry.texture = IMG_LoadTexture(renderer, file.c_str());
    if (!entry.texture) {
        entry.failed = true;
        // The list is shared with Font and keeps one warning per path, even when the load is tried
        // again.
        if (std::find(warnedPictures.begin(), warnedPictures.end(), path) == warnedPictures.end()) {
            warnedPictures.push_back(path);
            Debug::LogWarning(fmt::format("Picture '{}' could not be loaded: {}", path, IMG_GetError()));
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
    return &entry;
}

// Fonts are kept per path and size until the painter is destroyed. A null from a failed open is
// stored too, so that size is not tried again.
TTF_Font* Painter::Font(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string file = AssetDatabase::Resolve(path).string();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && std::find(warnedPictures.begin(), warnedPictures.end(), path) == warnedPictures.end()) {
        warnedPictures.push_back(path);
        Debug::LogWarning(fmt::format("Font '{}' could not be loaded: {}", path, TTF_GetError()));
    }
    fonts.emplace(key, font);
    return font;
}

const CachedTexture* Painter::TextTexture(RenderCacheSlot& slot, std::uint32_t version,
                                          const std::string& text, const std::string& fontPath, int pixelSize,
                                          int wrapWidth, TextAlignment alignment) {
    // Clamped before the comparison because the entry stores the clamped size: a request for 600
    // is kept as 512 and has to match as 512 next time.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const int align = HorizontalAlign(alignment);
    if (CachedTexture* cached = Resolve(slot)) {
        // The text and font path are not compared; the version stands for both, so a caller that
        // changes either must change the version.
        if (slot.version == version && cached->pixelSize == pixelSize && cached->wrapWidth == wrapWidth &&
            cached->alignment == align) {
            cached->lastUsedFrame = frame;
            return cached->texture ? cached : nullptr;
        }
    }
    CachedTexture& entry = Claim(slot);
    // The whole key is recorded before the early returns below. Empty text or a failed render is
    // thereby remembered as a null texture and not repeated every frame.
    slot.version = version;
    entry.lastUsedFrame = frame;
    entry.pixelSize = pixelSize;
    entry.wrapWidth = wrapWidth;
    entry.alignment = align;
    if (text.empty()) return nullptr;
    TTF_Font* font = Font(fontPath, pixelSize);
    if (!font) return nullptr;
    // The font object is shared by all texts of this path and size, so the alignment of its
    // wrapped lines must be set before each render.
    TTF_SetFontWrappedAlign(font, align == 0
                                      ? TTF_WRAPPED_ALIGN_LEFT
                                      : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
    // Rendered white; the draw call tints it, so a colour change costs no new texture.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surface) return nullptr;
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &entry;
}

// Places the finished texture in the box without scaling or clipping it, so larger text hangs
// over. In a box at x 10 and 100 wide, a text 40 wide starts at 40 when centred and at 70 when
// right-aligned.
void Painter::DrawText(const CachedTexture& text, const SDL_FRect& box, TextAlignment alignment,
                       const Color& color) {
    const float w = static_cast<float>(text.width);
    const float h = static_cast<float>(text.height);
    float x = box.x;
    float y = box.y;
    switch (HorizontalAlign(alignment)) {
        case 1:
            x = box.x + (box.w - w) * 0.5f;
            break;
        case 2:
            x = box.x + box.w - w;
            break;
        default:
            break;
    }
    switch (VerticalAlign(alignment)) {
        case 1:
            y = box.y + (box.h - h) * 0.5f;
            break;
        case 2:
            y = box.y + box.h - h;
            break;
        default:
            break;
    }
    // Whole pixel positions keep the glyph texture aligned with the screen's pixels, which avoids
    // blur.
    Blit(text.texture, nullptr, SDL_FRect{std::round(x), std::round(y), w, h}, color);
}

void Painter::DrawTextCentered(const CachedTexture& text, Vector2 center, const Color& color) {
    const float w = static_cast<float>(text.width);
    const float h = static_cast<float>(text.height);
    const SDL_FRect target{std::round(center.x - w * 0.5f), std::round(center.y - h * 0.5f), w, h};
    SDL_FRect shadow = target;
    shadow.x += 1.5f;
    shadow.y += 1.5f;
    // The shadow goes first so that the text covers it, and its alpha follows the text's, so both
    // fade together.
    Blit(text.texture, nullptr, shadow, Color{0.0f, 0.0f, 0.0f, color.a * 0.7f});
    Blit(text.texture, nullptr, target, color);
}

}  // namespace Engine::Present
