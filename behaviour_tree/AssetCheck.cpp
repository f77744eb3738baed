#include "behaviour_tree/AssetCheck.h"

#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "behaviour_tree/BehaviourTree.h"
#include "blackboard/Blackboard.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "engine/assets/Template.h"
#include "engine/core/Type.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RequireComponent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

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

/// True when the text is a JSON object whose "type" is "Scene" (anything else, including bad
/// JSON, goes to the asset loader, which reports it).
bool IsSceneText(const std::string& text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return false;
    const auto type = document.find("type");
    return type != document.end() && type->is_string() && type->get<std::string>() == "Scene";
}

/// What the first component of `object` (or, with `descendants`, of its subtree) that lacks a
/// component its class needs is missing, or empty.
std::string MissingRequirement(const Engine::GameObject& object, bool descendants) {
    for (const auto& component : object.GetComponents()) {
        if (const Engine::TypeInfo* missing = Engine::FindMissingRequiredComponent(*component)) {
            return "the object \"" + object.GetName() + "\": " + component->GetType().Name() +
                   " needs the component " + missing->Name() + " on the same object";
        }
    }
    if (descendants) {
        for (const Engine::Transform* child : object.GetTransform().GetChildren()) {
            std::string problem = MissingRequirement(child->GetGameObject(), true);
            if (!problem.empty()) return problem;
        }
    }
    return std::string();
}

std::vector<const Engine::TypeInfo*>& CheckedTypes() {
    static std::vector<const Engine::TypeInfo*> types{&BehaviourTree::StaticType(), &Blackboard::StaticType(),
                                                      &Engine::Template::StaticType()};
    return types;
}

/// "a BehaviourTree, a Blackboard, a Template, a ...".
std::string CheckedKinds() {
    const auto& types = CheckedTypes();
    std::string text;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i > 0) text += ", ";
        text += "a " + types[i]->Name();
    }
    return text;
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
        std::string text;
        if (Engine::AssetDatabase::ReadText(file, text) && IsSceneText(text)) {
            // Read inert: checking a level must not run its components.
            Engine::Scene scene("check");
            Engine::SceneLoader::ReadTextInert(scene, text, label);
            for (const auto& object : scene.GetAllObjects()) {
                std::string problem = MissingRequirement(*object, false);
                if (!problem.empty()) {
                    result.error = label + ": $: " + problem;
                    return result;
                }
            }
            result.kind = "Scene";
            return result;
        }
        if (const std::string assetPath = AssetPathOf(file); !assetPath.empty()) {
            result.asset = Engine::AssetDatabase::LoadOrThrow(assetPath);
        } else {
            if (text.empty()) text = Engine::AssetDatabase::ReadTextOrThrow(file, label);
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
    for (const Engine::TypeInfo* type : CheckedTypes())
        checked = checked || result.asset->GetType().IsSubclassOf(*type);
    if (!checked) {
        result.error = label + ": $.type: expected " + CheckedKinds() + " or a Scene, found a " +
                       result.asset->GetType().Name();
        result.asset.reset();
        return result;
    }
    if (const auto* prefab = dynamic_cast<const Engine::Template*>(result.asset.get());
        prefab && prefab->GetPrototype()) {
        std::string problem = MissingRequirement(*prefab->GetPrototype(), true);
        if (!problem.empty()) {
            result.error = label + ": $.root: " + problem;
            result.asset.reset();
            return result;
        }
    }
    result.kind = result.asset->GetType().Name();
    return result;
}

}  // namespace Valmora::Ostrel
