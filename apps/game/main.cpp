// The game executable: parses options, sets up the engine and runs the frame loop.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/game/GameOptions.h"
#include "apps/game/GameSetup.h"
#include "apps/game/SettledScreenshot.h"
#include "apps/game/Simulation.h"
#include "behaviour_tree/AssetCheck.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/present/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/LogFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SavedFiles.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TouchInput.h"
#include "engine/ui/UIInput.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/HealthManager.h"
#include "game/progression/ProgressReset.h"
#include "game/progression/SaveNotice.h"
#include "studio/LiveStudio.h"

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// The whole log goes to a file in the data folder, beside the progress it tells about.
std::filesystem::path OpenLog(Engine::LogFile& log) {
    const auto file = Engine::PersistentData::GetPersistentDataPath() / "shooter.log";
    std::string error;
    // A data folder that takes no files is reported once, by the folder check; the log then stays
    // on the console.
    if (!log.Open(file, Engine::LogFile::kDefaultMaxBytes, &error))
        Engine::Debug::Log("No log file: " + error);
    return log.IsOpen() ? file : std::filesystem::path();
}

bool ConfirmReset(const GameOptions& options) {
    if (options.yes) return true;
    std::printf(
        "This deletes the saved progress in %s: coins, score, level, purchases, selections and\n"
        "settings. Type yes to continue: ",
        Engine::PersistentData::GetPersistentDataPath().string().c_str());
    std::fflush(stdout);
    std::string answer;
    std::getline(std::cin, answer);
    return answer == "yes" || answer == "y";
}

// A designer's run of one level plays on a scratch copy of the saved progress: the level reads the
// player's coins and selections as usual, but what it books (coins, score, level, the next level
// to play) never reaches the player's own progress. Returns the copy's folder, empty on failure.
std::filesystem::path UseScratchCopyOfProgress() {
    namespace fs = std::filesystem;
    const fs::path saved = Engine::PersistentData::GetPersistentDataPath();
    std::error_code error;
    std::string folder = (fs::temp_directory_path(error) / "shooter-level-XXXXXX").string();
    if (error || !::mkdtemp(folder.data())) {
        Engine::Debug::LogError("--level: no scratch folder for the progress could be made in " +
                                fs::temp_directory_path(error).string());
        return {};
    }
    std::error_code absent;  // no saved progress yet: the copy starts empty, as a new player's
    if (fs::is_directory(saved, absent)) fs::copy(saved, folder, fs::copy_options::recursive, error);
    if (error) {
        Engine::Debug::LogError("--level: the saved progress in " + saved.string() +
                                " could not be copied: " + error.message());
        fs::remove_all(folder, error);
        return {};
    }
    Engine::PersistentData::SetPersistentDataPath(folder);
    return folder;
}

// Presses buttons through the same UI input as a mouse, at the frames asked for: scripted runs
// such as a screenshot of an open store.
void InstallScriptedPresses(const std::vector<GameOptions::Press>& presses) {
    if (presses.empty()) return;
    (void)Engine::EngineSystems::FrameEnded().Subscribe([presses] {
        const std::int64_t frame = Engine::Time::GetFrameCount();
        for (const GameOptions::Press& press : presses) {
            if (press.frame != frame) continue;
            Engine::GameObject* object = Engine::SceneManager::Find(press.objectName);
            const auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
            if (!rect) {
                Engine::Debug::LogWarning("--press: no active UI object named \"" + press.objectName + "\"");
                continue;
            }
            Engine::UIInput::Tap(*rect);
        }
    });
}

// Every class of the game is registered: a message name that none answers is a misspelling.
Valmora::Ostrel::AssetCheckOptions GameCheckOptions() {
    Valmora::Ostrel::AssetCheckOptions options;
    options.messages = Valmora::Ostrel::MessageCoverage::Complete;
    return options;
}

// Reads the files as the game would, without playing: what a designer runs after an edit.
int CheckAssets(const std::vector<std::string>& files) {
    const std::vector<std::string> all{Engine::AssetDatabase::GetRoot().string()};
    if (files.empty()) std::printf("Checking every asset file in %s\n", all.front().c_str());
    const auto summary =
        Valmora::Ostrel::CheckAssetFiles(files.empty() ? all : files, stdout, stderr, GameCheckOptions());
    if (!summary.usageError.empty()) {
        std::fprintf(stderr, "shooter --check: %s\n", summary.usageError.c_str());
        return 2;
    }
    return summary.bad > 0 ? 1 : 0;
}

// What the studio's live view shows of the game's agents beyond the framework's view of them.
Valmora::Ostrel::Studio::LiveProbes GameLiveProbes() {
    Valmora::Ostrel::Studio::LiveProbes probes;
    probes.alive = [](const Engine::GameObject& agent) {
        const auto* health = agent.GetComponent<HealthManager>();
        return health ? health->GetHealth() > 0.0f : true;
    };
    probes.patrolPoints = [](const Engine::GameObject& agent, std::vector<Engine::Vector3>& out) {
        if (const auto* enemy = agent.GetComponent<EnemyAI>()) {
            for (const auto& point : enemy->MovePoints) {
                if (const Engine::Transform* at = point.Get()) out.push_back(at->GetPosition());
            }
        }
    };
    return probes;
}

}  // namespace

int main(int argc, char** argv) {
    // The game's one world: every system, scene and setting of this run. Made first and destroyed
    // last, after the window and the bot below have let go of it.
    Engine::World world;
    Engine::WorldScope scope(world);
    const GameOptions options = ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "shooter: %s\n\n%s", options.error.c_str(), GameUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(GameUsage().c_str(), stdout);
        return 0;
    }
    // A player's console shows warnings, errors and the program's own summaries; --verbose shows
    // every line of the log there too.
    Engine::Debug::SetConsoleLevel(options.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning);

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
    if (options.check) {
        RegisterAllTypes();
        return CheckAssets(options.checkFiles);
    }
    if (options.simulate) return RunSimulation(options);
    Valmora::Ostrel::Studio::StudioOptions studio;
    if (options.studio) {
        studio.assets = Engine::AssetDatabase::GetRoot();
        studio.check = GameCheckOptions();
        std::string problem;
        if (!Valmora::Ostrel::Studio::ParseStudioOptions(options.studioArguments, false, studio, problem)) {
            std::fprintf(stderr, "shooter --studio: %s\n", problem.c_str());
            return 2;
        }
    }

    // A screenshot needs a window; without a display it is drawn off screen.
    const bool headless = options.headless || (!HasDisplay() && options.screenshot.empty());
    Engine::ApplicationOptions app;
    app.headless = headless;
    app.seed = options.seed;
    app.maxFrames = options.frames;
    Engine::Application::Configure(app);

    if (!options.dataDir.empty()) Engine::PersistentData::SetPersistentDataPath(options.dataDir);
    Engine::LogFile logFile;
    const std::filesystem::path logPath = OpenLog(logFile);
    std::filesystem::path scratchProgress;
    if (options.level > 0 && !options.resetProgress) {
        const std::string saved = Engine::PersistentData::GetPersistentDataPath().string();
        scratchProgress = UseScratchCopyOfProgress();
        if (scratchProgress.empty()) return 1;
        Engine::Debug::LogSummary("--level " + std::to_string(options.level) +
                                  ": playing on a copy of the progress in " + saved +
                                  "; nothing this run does is saved");
    }
    // Says so (and shows the save notice) before any progress is made that could not be kept.
    (void)Engine::SavedFiles::CheckFolder(Engine::PersistentData::GetPersistentDataPath());

    RegisterAllTypes();
    if (options.resetProgress) {
        if (!ConfirmReset(options)) {
            std::puts("Nothing was deleted.");
            return 1;
        }
        const bool done = ProgressReset::Run();
        std::puts(done ? "The saved progress was deleted."
                       : "The saved progress could not be deleted completely.");
        return done ? 0 : 1;
    }
    Engine::PlayerPrefs::InstallAutoSave();
    (void)SaveNotice::Install();
    InstallScriptedPresses(options.presses);
    Engine::TouchScript::Install(options.touches);
    AutoplayBot bot(AutoplayBot::Options{.levels = options.levels});
    if (options.autoplay) {
        bot.onLevelEnded = [](const AutoplayLevelReport& report) {
            std::printf("%s\n", report.ToLine().c_str());
            std::fflush(stdout);
        };
        bot.Install();
    }

    Engine::Window window;
    std::unique_ptr<SettledScreenshot> settledScreenshot;
    if (!headless) {
        Engine::WindowOptions windowOptions;
        if (options.windowWidth > 0) {
            windowOptions.width = options.windowWidth;
            windowOptions.height = options.windowHeight;
        }
        if (!HasDisplay()) {
            windowOptions.videoDriver = "offscreen";
            windowOptions.renderDriver = "software";
        }
        if (window.Open(windowOptions)) {
            // Sound only with a window; an unavailable device falls back to silence by itself.
            Engine::AudioSystem::InitDevice();
            if (!options.screenshotWhen.empty()) {
                settledScreenshot =
                    std::make_unique<SettledScreenshot>(window, options.screenshotWhen, options.screenshot);
                settledScreenshot->Install();
            } else if (!options.screenshot.empty()) {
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
    if (!window.IsOpen() && options.windowWidth > 0)
        Engine::Screen::SetSize(options.windowWidth, options.windowHeight);

    // The studio beside the game, which it watches from the start.
    std::unique_ptr<Valmora::Ostrel::Studio::LiveStudio> liveStudio;
    if (options.studio) {
        Valmora::Ostrel::Studio::LiveViewOptions live;
        live.fixedFrames = !window.IsOpen();
        live.window = window.IsOpen();
        live.pace = options.speed;
        live.check = GameCheckOptions();
        live.probes = GameLiveProbes();
        if (window.IsOpen()) {
            live.whilePaused = [&window] {
                if (!window.PumpEvents()) Engine::Application::Quit();
                window.RenderNow();
            };
        }
        std::string problem;
        try {
            liveStudio = std::make_unique<Valmora::Ostrel::Studio::LiveStudio>(studio, std::move(live));
            if (!liveStudio->Start(problem)) liveStudio.reset();
        } catch (const std::exception& failure) {
            problem = failure.what();
        }
        if (!liveStudio) {
            std::fprintf(stderr, "shooter --studio: %s\n", problem.c_str());
            return 1;
        }
        std::printf("Tree studio: open %s in a browser to edit the trees and watch the enemies live\n",
                    liveStudio->Address().c_str());
        std::fflush(stdout);
    }

    Engine::Debug::LogSummary(
        std::string("Running ") + (window.IsOpen() ? "in a window" : "headless") + " (seed " +
        std::to_string(options.seed) + "); data in " +
        Engine::PersistentData::GetPersistentDataPath().string() +
        (logPath.empty() ? std::string("; no log file") : "; log in " + logPath.string()) + "; assets in " +
        Engine::AssetDatabase::GetRoot().string());
    if (!window.IsOpen()) {
        // Nobody can close a window that is not there: say how this run will end.
        std::string ending = "No --frames limit: runs until the game quits (Ctrl+C stops it).";
        if (options.autoplay && options.levels > 0) {
            ending = "Stops when the bot has completed " + std::to_string(options.levels) +
                     (options.levels == 1 ? " level" : " levels");
            if (options.frames > 0) ending += " or after " + std::to_string(options.frames) + " frames";
            ending += ".";
        } else if (options.frames > 0) {
            ending = "Stops after " + std::to_string(options.frames) + " frames.";
        }
        Engine::Debug::LogSummary(ending);
    }

    if (!Engine::SceneManager::LoadBuildList()) return 1;
    const int levelCount = Engine::SceneManager::GetSceneCountInBuildSettings() - 1;
    if (options.level > levelCount) {
        std::fprintf(stderr, "shooter: --level %d: the game has levels 1 to %d\n", options.level, levelCount);
        std::error_code ignored;
        std::filesystem::remove_all(scratchProgress, ignored);
        return 2;
    }
    if (!Engine::SceneManager::LoadSceneImmediate(options.level)) return 1;

    Engine::Application::Run();
    if (liveStudio) liveStudio->Stop();

    // A level the bot gave up on exits 3, so scripts tell it from a finished run (0), a failure
    // (1) and a bad command line (2).
    int status = bot.HasTimedOut() ? 3 : 0;
    if (settledScreenshot && !settledScreenshot->IsTaken()) {
        Engine::Debug::LogError("--screenshot-when " + settledScreenshot->GetObjectName() +
                                ": the object was never active and settled; no screenshot taken");
        status = 1;
    }
    settledScreenshot.reset();
    window.Close();
    Engine::SceneManager::Shutdown();
    Engine::PlayerPrefs::Save();
    if (!scratchProgress.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratchProgress, ignored);
    }
    Engine::Debug::LogSummary("Stopped after " + std::to_string(Engine::Time::GetFrameCount()) + " frames.");
    return status;
}
