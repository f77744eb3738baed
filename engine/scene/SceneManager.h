#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

namespace Engine {

/// How scene files are read. The asset layer installs it when its types are registered
/// (`RegisterAssetsTypes`), so the scene graph does not depend on the file format built on it.
struct SceneFiles {
    /// Fills `scene` from the scene file `path` (relative to the assets folder); false after
    /// logging why it could not.
    bool (*loadScene)(Scene& scene, const std::string& path) = nullptr;
    /// Reads the scene paths of a build list file; false after logging why it could not.
    bool (*readBuildList)(std::string_view file, std::vector<std::string>& scenes) = nullptr;
};

/// The build list of scenes and the loaded scene. Build index 0 is the first scene the game
/// opens; loading by index takes effect at the end of the frame. Objects marked with
/// `DontDestroyOnLoad` live in a separate scene that survives loads. Each world has its own build
/// list and scenes; the file readers are installed once for all of them.
class SceneManager final {
public:
    /// Installs the readers of scene and build list files.
    static void SetSceneFiles(const SceneFiles& files);

    /// Scene files relative to the assets folder, in build order.
    static void SetBuildList(std::vector<std::string> scenePaths);
    /// Reads the build list from a JSON file `{"scenes": ["Scenes/a.scene.json", ...]}`
    /// relative to the assets folder. Returns false (after logging why) when it cannot.
    static bool LoadBuildList(std::string_view file = "BuildSettings.json");
    [[nodiscard]] static int GetSceneCountInBuildSettings();
    [[nodiscard]] static const std::vector<std::string>& GetBuildList();

    /// Asks for the scene with this build index; it replaces the active scene at the end of the
    /// frame. An index outside the build list is logged as an error and ignored.
    static void LoadScene(int buildIndex);
    /// Loads now (start-up, tests). Returns false when the scene could not be loaded.
    static bool LoadSceneImmediate(int buildIndex);
    /// Replaces the active scene by `scene` now (tests and tools that build scenes in code).
    static Scene& SetActiveScene(std::unique_ptr<Scene> scene);

    [[nodiscard]] static Scene& GetActiveScene();
    [[nodiscard]] static bool HasActiveScene();
    [[nodiscard]] static int GetActiveSceneIndex();
    /// The scene of objects that survive loads.
    [[nodiscard]] static Scene& GetPersistentScene();

    /// Keeps the root of `object` alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    /// Raised after a scene's objects were destroyed by a load (or by `Shutdown`).
    static Event<const Scene&>& SceneUnloaded();
    /// Raised after a scene was loaded and its objects awakened.
    static Event<const Scene&>& SceneLoaded();

    /// Every loaded scene: the active one first, then the persistent one.
    static void ForEachScene(const std::function<void(Scene&)>& fn);
    /// Finds an active object by name in the loaded scenes.
    [[nodiscard]] static GameObject* Find(std::string_view name);
    /// Appends every active object with that tag in the loaded scenes to `out`: the active scene's
    /// in creation order, then the persistent scene's.
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    /// The frame loop's side: carries out a requested load.
    static void ProcessPendingLoad();
    /// Destroys every scene (program end, test tear-down).
    static void Shutdown();
};

}  // namespace Engine
