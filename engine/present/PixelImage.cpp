/*
 * Moves pictures between PNG files and a tightly packed array of 32-bit pixels by way of SDL
 * surfaces. Both functions report failure by returning false and filling the optional error text,
 * and each frees the surfaces it made on the way out.
 */
#include "engine/present/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {
namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

bool LoadPng(const std::string& path, PixelImage& out, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        SetError(error, IMG_GetError());
        return false;
    }
    // Files come in many pixel formats, so everything is converted to one before the words are
    // copied. The result is a new surface, which is why the loaded one can be freed before the
    // check.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        // Rows are found by the pitch in bytes, because SDL may pad each row beyond width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch);
        // RGBA8888 is a packed format: each 32-bit word is 0xRRGGBBAA whatever the byte order.
        for (int x = 0; x < out.width; ++x) out.pixels[static_cast<std::size_t>(y) * out.width + x] = row[x];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool SavePng(const std::string& path, const PixelImage& image, std::string* error) {
    // SDL gets only a bare pointer and trusts the sizes, so a short pixel array would be read past
    // its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        SetError(error, "the picture has no pixels or the wrong number of them");
        return false;
    }
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it; freeing the surface leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) {
        SetError(error, SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) SetError(error, IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace Engine
