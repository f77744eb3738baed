#include "engine/assets/AssetsTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/core/Type.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {

// The scene manager reports failure and keeps going; a bad file must name itself in the log.
bool LoadSceneFile(Scene& scene, const std::string& path) {
    try {
        SceneLoader::LoadInto(scene, path);
        return true;
    } catch (const AssetError& error) {
        Debug::LogError(error.what());
        return false;
    }
}

bool ReadBuildListFile(std::string_view file, std::vector<std::string>& scenes) {
    try {
        scenes = SceneLoader::ReadBuildList(file);
        return true;
    } catch (const AssetError& error) {
        Debug::LogError(error.what());
        return false;
    }
}

}  // namespace

void RegisterAssetsTypes() {
    TypeRegistry::Register<Template>();
    Template::LoaderAccess::Register();
    SceneManager::SetSceneFiles(SceneFiles{&LoadSceneFile, &ReadBuildListFile});
}

}  // namespace Engine
