#include "behaviour_tree/AssetCheck.h"

#include <exception>

#include "behaviour_tree/BehaviourTree.h"
#include "blackboard/Blackboard.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"

namespace Valmora::Ostrel {

namespace {

/// The asset path of `file` when it lies inside the assets folder, else empty.
std::string AssetPathOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(Engine::AssetDatabase::GetRoot(), error);
    if (error) return std::string();
    const auto full = std::filesystem::weakly_canonical(file, error);
    if (error) return std::string();
    const auto relative = full.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return std::string();
    return relative.generic_string();
}

}  // namespace

AssetCheckResult CheckAssetFile(const std::filesystem::path& file) {
    AssetCheckResult result;
    const std::string label = file.generic_string();
    try {
        if (const std::string assetPath = AssetPathOf(file); !assetPath.empty()) {
            result.asset = Engine::AssetDatabase::LoadOrThrow(assetPath);
        } else {
            result.asset = Engine::AssetDatabase::LoadFromText(Engine::AssetDatabase::ReadTextOrThrow(file, label), label);
        }
    } catch (const Engine::AssetError& failure) {
        result.error = failure.what();
        return result;
    } catch (const std::exception& failure) {
        result.error = label + ": $: " + failure.what();
        return result;
    }
    if (!result.asset->IsA<BehaviourTree>() && !result.asset->IsA<Blackboard>()) {
        result.error = label + ": $.type: expected a BehaviourTree or a Blackboard file, found a " +
                       result.asset->GetType().Name();
        result.asset.reset();
    }
    return result;
}

}  // namespace Valmora::Ostrel
