#include "apps/game/Simulation.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "apps/game/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SavedFiles.h"
#include "engine/ui/Screen.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplaySummary.h"
#include "game/progression/SaveNotice.h"

namespace {

namespace fs = std::filesystem;

// More would only fill memory with waiting results; a designer's batch is a few hundred.
constexpr std::uint64_t kMaxGames = 1000000;

struct GameResult {
    std::vector<AutoplayLevelReport> reports;
    std::vector<std::string> problems;  // the game's warnings and errors, as its log shows them
    bool started = false;
};

// A game's own log: it keeps the warnings and errors, which the run reports under the game's
// seed; the information lines of a thousand games would drown them.
class ProblemLog final : public Engine::LogSink {
public:
    explicit ProblemLog(std::vector<std::string>& problems) : problems(problems) {}
    void Write(const Engine::LogEntry& entry) override {
        if (entry.level == Engine::LogLevel::Warning) problems.push_back("[warning] " + entry.message);
        if (entry.level == Engine::LogLevel::Error) problems.push_back("[error] " + entry.message);
    }

private:
    std::vector<std::string>& problems;
};

// One game from start to quit in a world of its own on this thread, set up as a headless
// `--autoplay` run of the same seed from an empty data folder is.
GameResult PlayGame(const GameOptions& options, const fs::path& assets, const fs::path& data,
                    std::uint32_t seed) {
    GameResult result;
    Engine::World world;
    Engine::WorldScope scope(world);
    ProblemLog log(result.problems);
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Debug::AddSink(&log);
    Engine::AssetDatabase::SetRoot(assets);

    Engine::ApplicationOptions app;
    app.headless = true;
    app.seed = seed;
    app.maxFrames = options.frames;
    Engine::Application::Configure(app);
    Engine::PersistentData::SetPersistentDataPath(data);
    (void)Engine::SavedFiles::CheckFolder(data);
    RegisterAllTypes();
    Engine::PlayerPrefs::InstallAutoSave();
    (void)SaveNotice::Install();
    // A headless game's screen is the window it would have had.
    if (options.windowWidth > 0) Engine::Screen::SetSize(options.windowWidth, options.windowHeight);
    {
        AutoplayBot bot(AutoplayBot::Options{.levels = options.levels});
        bot.onLevelEnded = [&result](const AutoplayLevelReport& report) { result.reports.push_back(report); };
        bot.Install();
        result.started = Engine::SceneManager::LoadBuildList() && Engine::SceneManager::LoadSceneImmediate(0);
        if (result.started) Engine::Application::Run();
    }
    Engine::SceneManager::Shutdown();
    (void)Engine::PlayerPrefs::Save();
    Engine::Debug::RemoveSink(&log);
    return result;
}

// Games handed out to the threads in seed order, their results taken back in the same order.
class Batch final {
public:
    explicit Batch(std::size_t games) : results(games), done(games, false) {}

    // The next game to play, or false when none is left.
    bool Take(std::size_t& game) {
        std::lock_guard lock(mutex);
        if (next == results.size()) return false;
        game = next++;
        return true;
    }
    void Finish(std::size_t game, GameResult result) {
        {
            std::lock_guard lock(mutex);
            results[game] = std::move(result);
            done[game] = true;
        }
        finished.notify_all();
    }
    // Waits for `game`'s result and hands it over.
    GameResult Await(std::size_t game) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return done[game]; });
        return std::move(results[game]);
    }

private:
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<GameResult> results;
    std::vector<bool> done;
    std::size_t next = 0;
};

}  // namespace

int RunSimulation(const GameOptions& options) {
    const std::uint64_t games = std::uint64_t{options.lastSeed} - options.firstSeed + 1;
    if (games > kMaxGames) {
        std::fprintf(stderr, "shooter: --seeds %u-%u: at most %llu games at once\n", options.firstSeed,
                     options.lastSeed, static_cast<unsigned long long>(kMaxGames));
        return 2;
    }
    // The process's class tables, filled before the games' threads start reading them.
    RegisterAllTypes();
    GameOptions perGame = options;
    if (perGame.levels == 0) {
        // Every level once: the build list holds the menu and then the levels.
        if (!Engine::SceneManager::LoadBuildList()) return 1;
        perGame.levels = std::max(1, Engine::SceneManager::GetSceneCountInBuildSettings() - 1);
    }
    const fs::path assets = Engine::AssetDatabase::GetRoot();
    std::error_code error;
    std::string scratch = (fs::temp_directory_path(error) / "shooter-simulate-XXXXXX").string();
    if (error || !::mkdtemp(scratch.data())) {
        std::fprintf(stderr, "shooter: --simulate: no scratch folder could be made in %s\n",
                     fs::temp_directory_path(error).string().c_str());
        return 1;
    }

    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const auto threads = static_cast<std::size_t>(std::min<std::uint64_t>(
        options.threads > 0 ? static_cast<unsigned>(options.threads) : processors, games));
    const auto started = std::chrono::steady_clock::now();
    Batch batch(static_cast<std::size_t>(games));
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            for (std::size_t game = 0; batch.Take(game);) {
                const auto seed = static_cast<std::uint32_t>(options.firstSeed + game);
                const fs::path data = fs::path(scratch) / ("seed-" + std::to_string(seed));
                GameResult result = PlayGame(perGame, assets, data, seed);
                std::error_code ignored;
                fs::remove_all(data, ignored);
                batch.Finish(game, std::move(result));
            }
        });
    }

    // In seed order as the games finish, so the output is the same however the threads ran.
    AutoplaySummary summary;
    int status = 0;
    for (std::size_t game = 0; game < games; ++game) {
        const GameResult result = batch.Await(game);
        const std::uint32_t seed = options.firstSeed + static_cast<std::uint32_t>(game);
        for (const AutoplayLevelReport& report : result.reports) {
            std::printf("seed %u: %s\n", seed, report.ToLine().c_str());
            summary.Add(report);
        }
        std::fflush(stdout);
        for (const std::string& problem : result.problems)
            std::fprintf(stderr, "seed %u: %s\n", seed, problem.c_str());
        if (!result.started) {
            std::fprintf(stderr, "seed %u: the game could not start\n", seed);
            status = 1;
        }
    }
    for (std::thread& worker : workers) worker.join();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);

    std::printf("\n%llu games (seeds %u-%u), up to %d levels each\n%s",
                static_cast<unsigned long long>(games), options.firstSeed, options.lastSeed, perGame.levels,
                summary.Table().c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "Simulated %llu games in %.1f s with %zu %s.\n",
                 static_cast<unsigned long long>(games), seconds, threads,
                 threads == 1 ? "thread" : "threads");
    return status;
}
