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
    if (Engine::AssetDatabase::GetRoot().empty()) return std::string();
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
            std::string text;
            if (!Engine::AssetDatabase::ReadText(file, text)) {
                result.error = label + ": $: the file is missing or cannot be read";
                return result;
            }
            result.asset = Engine::AssetDatabase::LoadFromText(text, label);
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
