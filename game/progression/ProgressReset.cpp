/*
 * Loads the main menu scene to reset its store's catalogues, then shuts the scenes down and
 * deletes the saved preferences.
 */
#include "game/progression/ProgressReset.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/progression/StoreManager.h"

bool ProgressReset::Run() {
    bool complete = true;
    if (Engine::SceneManager::GetSceneCountInBuildSettings() == 0 && !Engine::SceneManager::LoadBuildList()) {
        complete = false;
    } else if (!Engine::SceneManager::LoadSceneImmediate(0)) {
        complete = false;
    } else {
        // The store has not started, so its catalogues are still the ones the scene ships.
        std::vector<StoreManager*> stores;
        Engine::SceneManager::GetActiveScene().FindObjectsOfType(stores, true);
        if (stores.empty()) {
            Engine::Debug::LogError(
                "The main menu has no StoreManager; the store catalogues were not reset.");
            complete = false;
        } else {
            stores.front()->ResetCorruptedData();
        }
    }
    // These steps run even after a failure above, so the preferences are deleted although Run
    // returns false. Deleting comes after the shutdown, so preferences written during the reset or
    // the shutdown go too.
    Engine::SceneManager::Shutdown();
    Engine::PlayerPrefs::DeleteAll();
    if (!Engine::PlayerPrefs::Save()) complete = false;
    return complete;
}
