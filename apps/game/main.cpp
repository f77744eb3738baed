// The game executable: parses options, sets up the engine and runs the frame loop.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/game/GameOptions.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/present/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    const GameOptions options = ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "shooter: %s\n\n%s", options.error.c_str(), GameUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(GameUsage().c_str(), stdout);
        return 0;
    }

    if (!options.assetsDir.empty()) {
        if (!std::filesystem::is_directory(options.assetsDir)) {
            std::fprintf(stderr, "shooter: --assets %s: not a folder\n", options.assetsDir.c_str());
            return 2;
        }
        Engine::AssetDatabase::SetRoot(options.assetsDir);
    }
    if (Engine::AssetDatabase::GetRoot().empty()) {
        std::fprintf(stderr, "shooter: %s\n", Engine::AssetDatabase::GetRootProblem().c_str());
        return 1;
    }

    // A screenshot needs a window; without a display it is drawn off screen.
    const bool headless = options.headless || (!HasDisplay() && options.screenshot.empty());
    Engine::ApplicationOptions app;
    app.headless = headless;
    app.seed = options.seed;
    app.maxFrames = options.frames;
    Engine::Application::Configure(app);

    if (!options.dataDir.empty()) Engine::PersistentData::SetPersistentDataPath(options.dataDir);
    if (!Engine::PersistentData::EnsureExists()) {
        Engine::Debug::LogError("Cannot create the data folder " +
                                Engine::PersistentData::GetPersistentDataPath().string() +
                                "; progress will not be saved.");
    }

    Engine::RegisterEngineTypes();
    Engine::PlayerPrefs::InstallAutoSave();

    Engine::Window window;
    if (!headless) {
        Engine::WindowOptions windowOptions;
        if (!HasDisplay()) {
            windowOptions.videoDriver = "offscreen";
            windowOptions.renderDriver = "software";
        }
        if (window.Open(windowOptions)) {
            // Sound only with a window; an unavailable device falls back to silence by itself.
            Engine::AudioSystem::InitDevice();
            if (!options.screenshot.empty()) {
                window.RequestScreenshot(options.screenshot,
                                         options.frames > 0 ? options.frames : Engine::Window::kLastFrame);
            }
        } else {
            app.headless = true;
            Engine::Application::Configure(app);
        }
    } else if (!options.screenshot.empty()) {
        Engine::Debug::LogWarning("--screenshot needs a window; ignored with --headless");
    }

    Engine::Debug::Log(std::string("Running ") + (window.IsOpen() ? "in a window" : "headless") + " (seed " +
                       std::to_string(options.seed) + "); data in " +
                       Engine::PersistentData::GetPersistentDataPath().string() + "; assets in " +
                       Engine::AssetDatabase::GetRoot().string());

    if (!Engine::SceneManager::LoadBuildList()) return 1;
    if (!Engine::SceneManager::LoadSceneImmediate(0)) return 1;

    Engine::Application::Run();

    window.Close();
    Engine::SceneManager::Shutdown();
    Engine::PlayerPrefs::Save();
    Engine::Debug::Log("Stopped after " + std::to_string(Engine::Time::GetFrameCount()) + " frames.");
    return 0;
}
