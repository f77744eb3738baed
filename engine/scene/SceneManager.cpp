/*
 * Holds the scenes of the current world, one active and one persistent, and switches the active
 * one by build index. `LoadScene` only notes a request, which `ProcessPendingLoad` later passes to
 * `LoadSceneImmediate`; that unloads the old scene, creates the new one and fills it through the
 * installed reader. The persistent scene is left alone by such a switch, so objects moved there by
 * `DontDestroyOnLoad` survive it. Build list, scenes and events belong to the world, while the
 * file readers are shared by all worlds and must be installed before anything is loaded.
 */
#include "engine/scene/SceneManager.h"

#include <functional>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct SceneState {
    // The scenes go first when a world ends: their components still reach every system as they
    // are destroyed.
    static constexpr WorldStage kWorldStage = WorldStage::Scenes;
    SceneState() = default;
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;
    // `Shutdown` looks its state up through `World::Current()`, so the world that is ending has to
    // be the current one while this runs.
    ~SceneState() { SceneManager::Shutdown(); }

    std::vector<std::string> buildList;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    int pendingLoad = -1;
    Event<const Scene&> unloaded;
    Event<const Scene&> loaded;
};

SceneState& State() {
    return World::Current().Get<SceneState>();
}

// Installed by the asset layer at registration and the same for every world.
SceneFiles& Files() {
    static SceneFiles files;
    return files;
}

std::string SceneNameFromPath(const std::string& path) {
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // Cuts at the first dot, not the last: "levels/Cave.scene.json" becomes "Cave".
    if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

void UnloadActive() {
    SceneState& state = State();
    if (!state.active) return;
    // Moved out first, so during the closing hooks there is no active scene; a hook that calls
    // `GetActiveScene` gets a new empty one. The old scene lives until the function returns, which
    // lets the handlers of `unloaded` still read its name and path, though its objects are gone.
    std::unique_ptr<Scene> old = std::move(state.active);
    old->DestroyAll();
    state.unloaded.Raise(*old);
}

}  // namespace

void SceneManager::SetSceneFiles(const SceneFiles& files) {
    Files() = files;
}

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) {
    State().buildList = std::move(scenePaths);
}

bool SceneManager::LoadBuildList(std::string_view file) {
    const SceneFiles& files = Files();
    if (!files.readBuildList) {
        Debug::LogError(fmt::format(
            "{}: no reader of build list files is installed (register the engine's types first).", file));
        return false;
    }
    // Read into a local list, so a failed read leaves the current build list as it was.
    std::vector<std::string> scenes;
    if (!files.readBuildList(file, scenes)) return false;
    SetBuildList(std::move(scenes));
    return true;
}

int SceneManager::GetSceneCountInBuildSettings() {
    return static_cast<int>(State().buildList.size());
}

const std::vector<std::string>& SceneManager::GetBuildList() {
    return State().buildList;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= GetSceneCountInBuildSettings()) {
        Debug::LogError(
            fmt::format("Scene with build index {} cannot be loaded: the build list has {} scenes.",
                        buildIndex, GetSceneCountInBuildSettings()));
        return;
    }
    // Just one request is kept: a second call before `ProcessPendingLoad` replaces the first.
    State().pendingLoad = buildIndex;
}

bool SceneManager::LoadSceneImmediate(int buildIndex) {
    SceneState& state = State();
    if (buildIndex < 0 || buildIndex >= GetSceneCountInBuildSettings()) {
        Debug::LogError(
            fmt::format("Scene with build index {} cannot be loaded: the build list has {} scenes.",
                        buildIndex, GetSceneCountInBuildSettings()));
        return false;
    }
    // Copied, because hooks and handlers that run during the unload may replace the build list and
    // leave a reference dangling.
    const std::string path = state.buildList[static_cast<std::size_t>(buildIndex)];
    UnloadActive();
    // Made active before it is filled, so code that runs during the load finds it through
    // `GetActiveScene`.
    state.active = std::make_unique<Scene>(SceneNameFromPath(path), buildIndex);
    state.active->SetPath(path);
    const SceneFiles& files = Files();
    const bool loaded = files.loadScene && files.loadScene(*state.active, path);
    if (!files.loadScene) {
        Debug::LogError(fmt::format(
            "{}: no reader of scene files is installed (register the engine's types first).", path));
    }
    if (!loaded) {
        // Leave an empty scene rather than half a level.
        state.active->DestroyAll();
        // Raised after a failed load too, since the active scene has changed either way; only the
        // return value tells the difference.
        state.loaded.Raise(*state.active);
        return false;
    }
    state.loaded.Raise(*state.active);
    return true;
}

Scene& SceneManager::SetActiveScene(std::unique_ptr<Scene> scene) {
    // The old scene is gone before the new one is installed. `scene` must not be null, as the
    // result is dereferenced, and `loaded` is not raised on this path.
    UnloadActive();
    State().active = std::move(scene);
    return *State().active;
}

Scene& SceneManager::GetActiveScene() {
    SceneState& state = State();
    if (!state.active) state.active = std::make_unique<Scene>("Untitled", -1);
    return *state.active;
}

bool SceneManager::HasActiveScene() {
    return State().active != nullptr;
}

int SceneManager::GetActiveSceneIndex() {
    return State().active ? State().active->GetBuildIndex() : -1;
}

Scene& SceneManager::GetPersistentScene() {
    SceneState& state = State();
    if (!state.persistent) state.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *state.persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // The whole hierarchy moves, not just `object`, because `MoveRootTo` expects a root.
    GameObject& root = object.GetTransform().GetRoot().GetGameObject();
    Scene& persistent = GetPersistentScene();
    if (&root.GetScene() == &persistent) return;
    root.GetScene().MoveRootTo(root, persistent);
}

Event<const Scene&>& SceneManager::SceneUnloaded() {
    return State().unloaded;
}
Event<const Scene&>& SceneManager::SceneLoaded() {
    return State().loaded;
}

void SceneManager::ForEachScene(const std::function<void(Scene&)>& fn) {
    SceneState& state = State();
    if (state.active) fn(*state.active);
    if (state.persistent) fn(*state.persistent);
}

GameObject* SceneManager::Find(std::string_view name) {
    SceneState& state = State();
    if (state.active) {
        // The active scene is asked first, so its object wins over a persistent one of the same
        // name.
        if (GameObject* found = state.active->Find(name)) return found;
    }
    if (state.persistent) return state.persistent->Find(name);
    return nullptr;
}

void SceneManager::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    SceneState& state = State();
    if (state.active) state.active->FindGameObjectsWithTag(tag, out);
    if (state.persistent) state.persistent->FindGameObjectsWithTag(tag, out);
}

void SceneManager::ProcessPendingLoad() {
    SceneState& state = State();
    if (state.pendingLoad < 0) return;
    const int index = state.pendingLoad;
    // Cleared before the load, so a `LoadScene` call made by a hook during it is kept for the next
    // call and not wiped afterwards.
    state.pendingLoad = -1;
    LoadSceneImmediate(index);
}

void SceneManager::Shutdown() {
    SceneState& state = State();
    state.pendingLoad = -1;
    // The active scene goes first, so its closing hooks can still reach the persistent objects.
    UnloadActive();
    if (state.persistent) {
        std::unique_ptr<Scene> persistent = std::move(state.persistent);
        persistent->DestroyAll();
        state.unloaded.Raise(*persistent);
    }
}

}  // namespace Engine
