#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

/// A picture in memory: `width` × `height` pixels, rows from the top, each pixel 0xRRGGBBAA.
/// Tests read screenshots with it; tools write generated pictures with it.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    [[nodiscard]] std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    [[nodiscard]] Color ColorAt(int x, int y) const { return Color::FromRGBA8(At(x, y)); }
};

/// Reads a PNG file. False (with the reason in `error` when given) when it cannot.
[[nodiscard]] bool LoadPng(const std::string& path, PixelImage& out, std::string* error = nullptr);
/// Writes a PNG file. False (with the reason in `error` when given) when it cannot.
[[nodiscard]] bool SavePng(const std::string& path, const PixelImage& image, std::string* error = nullptr);

}  // namespace Engine
