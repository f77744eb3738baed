#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// The names of the 32 object layers, and masks built from them.
///
/// Layer 0 is "Default" and layer 2 "Ignore Raycast" (see `Physics`); a project names the others
/// in its settings file (`ProjectSettings`). Code that casts against "walls and enemies" should say
/// so by name, `LayerMask::GetMask("Obstacle", "Enemy")`, so that renumbering the layers in the
/// settings does not silently change what a query hits.
class LayerMask final {
public:
    static constexpr int kLayerCount = 32;

    /// The layer called `name` (exact, case-sensitive), or -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty for an unnamed layer or one outside [0, 31].
    [[nodiscard]] static const std::string& LayerToName(int layer);

    /// The mask selecting every named layer (bit n for layer n). Names no layer carries add
    /// nothing, as an empty selection would.
    template <class... Names>
    [[nodiscard]] static int GetMask(const Names&... names) {
        const std::array<std::string_view, sizeof...(Names)> list{std::string_view(names)...};
        return GetMask(std::span<const std::string_view>(list));
    }
    [[nodiscard]] static int GetMask(std::span<const std::string_view> names);

    /// Every layer name at once (index = layer). The built-in names of layers 0 and 2 are kept
    /// whatever `names` says about them; the settings reader rejects such files before this.
    static void SetLayerNames(const std::array<std::string, kLayerCount>& names);
    /// Back to the two built-in names only.
    static void ResetLayerNames();
    /// "0 Default, 2 Ignore Raycast, ...": the named layers, for error messages.
    [[nodiscard]] static std::string DescribeNamedLayers();

    /// The fixed names of the built-in layers (empty for a layer the project may name).
    [[nodiscard]] static std::string_view BuiltInName(int layer);
};

}  // namespace Engine
