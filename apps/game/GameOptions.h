#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/TouchInput.h"

/// Command-line options of the game executable.
struct GameOptions {
    bool headless = false;
    bool help = false;
    bool verbose = false;     ///< every log line on the console, not only warnings, errors and summaries
    std::int64_t frames = 0;  ///< stop after this many frames; 0 runs until quit
    std::uint32_t seed = 12345;
    std::string dataDir;     ///< empty: the per-user default
    std::string screenshot;  ///< PNG file to write
    /// With `screenshot`: take it once the object of this name is active and settled, then stop.
    std::string screenshotWhen;
    std::string assetsDir;       ///< empty: found from $SHOOTER_ASSETS or the executable's place
    bool resetProgress = false;  ///< clear the saved progress and exit
    bool yes = false;            ///< do not ask for confirmation
    bool autoplay = false;       ///< the bot plays through the UI input
    int levels = 0;              ///< with autoplay: stop after this many completed levels; 0 plays on
    int level = 0;               ///< start in this level scene (build index) instead of the menu; 0: the menu
    /// Buttons to press through the UI input, by object name, each at a frame (scripted runs).
    struct Press {
        std::string objectName;
        std::int64_t frame = 1;
    };
    std::vector<Press> presses;
    /// Fingers to play on the screen at given frames (scripted runs of the touch controls).
    std::vector<Engine::TouchStep> touches;
    /// The window's size in pixels (also the screen of a headless run); 0: the portrait default.
    int windowWidth = 0;
    int windowHeight = 0;
    /// Check asset files instead of playing: the files and folders named after `--check`
    /// (none: the whole assets folder).
    bool check = false;
    std::vector<std::string> checkFiles;
    /// Play one headless game with the bot per seed from `firstSeed` to `lastSeed`, in `threads`
    /// threads (0: one per processor), and report per seed and per level.
    bool simulate = false;
    std::uint32_t firstSeed = 1;
    std::uint32_t lastSeed = 1;
    int threads = 0;
    /// Serve the tree studio (the editor with the game's classes and the live view of the running
    /// game) while playing; `studioArguments` are its `--port` and `--host` options.
    bool studio = false;
    std::vector<std::string> studioArguments;
    /// With the studio, headless: game seconds per real second (0: as fast as it goes).
    float speed = 1.0f;
    std::string error;  ///< set when the command line is bad
};

/// Parses `argv`; unknown options and bad values set `error`.
GameOptions ParseGameOptions(const std::vector<std::string>& args);

/// The text printed for --help.
std::string GameUsage();
