/*
 * Keeps a table of layer names for the current world and translates between names, layer numbers
 * and bit masks. Lookups and edits reach the table through `LayerNames()`, so they act on
 * whichever world is current at the call. Masks are built on the name lookup, and both ways of
 * replacing the table put the built-in names back in place.
 */
#include "engine/scene/LayerMask.h"

#include "engine/core/World.h"

namespace Engine {
namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names DefaultNames() {
    Names names;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        names[static_cast<std::size_t>(layer)] = std::string(LayerMask::BuiltInName(layer));
    }
    return names;
}

// The current world's names (its project settings set them).
struct LayerNameTable {
    Names names = DefaultNames();
};

Names& LayerNames() {
    return World::Current().Get<LayerNameTable>().names;
}

}  // namespace

std::string_view LayerMask::BuiltInName(int layer) {
    // Numbers shared with `Physics::kDefaultLayer` and `Physics::kIgnoreRaycastLayer`; the scene
    // layer sits below physics, so the values are repeated rather than included.
    switch (layer) {
        case 0:
            return "Default";
        case 2:
            return "Ignore Raycast";
        default:
            return {};
    }
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    const Names& names = LayerNames();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // The scan goes upwards, so when two layers share a name the lower number is returned.
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return LayerNames()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::span<const std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Layers 0 and 2 give 1 | 4 = 5. The shift is done on an unsigned value because layer 31
        // uses the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerNames(const std::array<std::string, kLayerCount>& names) {
    Names& current = LayerNames();
    current = names;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const std::string_view fixed = BuiltInName(layer);
        if (!fixed.empty()) current[static_cast<std::size_t>(layer)] = std::string(fixed);
    }
}

void LayerMask::ResetLayerNames() {
    LayerNames() = DefaultNames();
}

std::string LayerMask::DescribeNamedLayers() {
    std::string text;
    const Names& names = LayerNames();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const std::string& name = names[static_cast<std::size_t>(layer)];
        if (name.empty()) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(layer) + " " + name;
    }
    return text;
}

}  // namespace Engine
