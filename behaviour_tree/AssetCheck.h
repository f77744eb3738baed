#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class Object;
class TypeInfo;
}  // namespace Engine

namespace Valmora::Ostrel {

/// The outcome of checking one file.
struct AssetCheckResult {
    /// The loaded asset, or null when the file is bad or is a scene (scenes are not assets).
    std::shared_ptr<Engine::Object> asset;
    /// The class of what the file holds ("BehaviourTree", "Scene", ...); empty when bad.
    std::string kind;
    /// Empty when the file is good; otherwise "<file>: <JSON path>: <problem>".
    std::string error;

    [[nodiscard]] bool Ok() const { return error.empty(); }
};

/// Loads `file` (a path on disk) as a behaviour tree, blackboard, template, scene or other
/// registered file (environment queries, say) and reports the first problem: unknown node, key or
/// component classes, unknown fields, key names the tree's blackboard lacks, keys of a class a
/// field does not take, a node listed twice, a file of another kind, a component without a
/// component its class needs on the same object (`Engine::RequireComponentAttribute`). Scenes are
/// read without running any component. A file
/// inside the assets folder is loaded through the asset database under its asset path, so its
/// references to other assets resolve as in the game; files elsewhere are read directly and
/// their references still resolve against the assets folder. Never throws.
[[nodiscard]] AssetCheckResult CheckAssetFile(const std::filesystem::path& file);

/// Adds a kind of asset file that `CheckAssetFile` accepts besides trees and blackboards (the
/// framework's other groups register theirs, for example environment queries). A kind's own
/// checks run in its loader.
void RegisterCheckedAssetType(const Engine::TypeInfo& type);

}  // namespace Valmora::Ostrel
