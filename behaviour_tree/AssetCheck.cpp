#include "behaviour_tree/AssetCheck.h"

#include <exception>
#include <vector>

#include "behaviour_tree/BehaviourTree.h"
#include "blackboard/Blackboard.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Type.h"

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

std::vector<const Engine::TypeInfo*>& CheckedTypes() {
    static std::vector<const Engine::TypeInfo*> types{&BehaviourTree::StaticType(), &Blackboard::StaticType()};
    return types;
}

/// "a BehaviourTree, a Blackboard or a ... file".
std::string CheckedKinds() {
    const auto& types = CheckedTypes();
    std::string text;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i > 0) text += i + 1 == types.size() ? " or " : ", ";
        text += "a " + types[i]->Name();
    }
    return text + " file";
}

}  // namespace

void RegisterCheckedAssetType(const Engine::TypeInfo& type) {
    for (const Engine::TypeInfo* known : CheckedTypes()) {
        if (known == &type) return;
    }
    CheckedTypes().push_back(&type);
}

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
    bool checked = false;
    for (const Engine::TypeInfo* type : CheckedTypes()) checked = checked || result.asset->GetType().IsSubclassOf(*type);
    if (!checked) {
        result.error = label + ": $.type: expected " + CheckedKinds() + ", found a " + result.asset->GetType().Name();
        result.asset.reset();
    }
    return result;
}

}  // namespace Valmora::Ostrel
