/*
 * Turns the command line into one GameOptions value and holds the help text. A single pass over
 * the arguments fills the fields, and the first bad argument ends it; afterwards a second stage
 * checks the options that depend on each other, which cannot be judged until the whole line has
 * been read. Problems are reported only through `error`, and nothing is printed here, so a caller
 * has to look at `error` before it relies on any other field: some may already be set when parsing
 * stops.
 */
#include "apps/game/GameOptions.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/NearestNames.h"

namespace {

// Reads the whole of `text` as one number of the type of `out`, so the field's own type sets the
// range. The result does not depend on the locale, and blanks or a leading plus sign are refused.
// `out` may be written even when this returns false, so use it only on success.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The second test refuses trailing characters: for "30x" from_chars succeeds and stores 30,
    // but `ptr` stops at the x. Empty text already fails the first test.
    return ec == std::errc() && ptr == end;
}

// "A-B" (A at most B) or a single seed "A".
bool ParseSeedRange(const std::string& text, std::uint32_t& first, std::uint32_t& last) {
    // The first dash is the separator, never a sign: "3-7" gives 3 and 7, while "-5" splits into
    // an empty half and "5" and is refused. In "1-2-3" the second half is "2-3", which ParseNumber
    // rejects.
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!ParseNumber(text, first)) return false;
        // A single seed is a range of one, so "7" means 7 to 7.
        last = first;
        return true;
    }
    return ParseNumber(text.substr(0, dash), first) && ParseNumber(text.substr(dash + 1), last) &&
           first <= last;
}

// The options a simulation decides itself: each of its games is headless, plays with the bot from
// a scratch data folder and takes its seed from --seeds. The first one given, or null.
const char* OptionASimulationRefuses(const GameOptions& options) {
    // Each test compares a field with its default, so this has to run after the whole command line
    // was read. A new option that a simulated game must not take needs a line here too.
    if (!options.screenshot.empty()) return "--screenshot";
    if (!options.screenshotWhen.empty()) return "--screenshot-when";
    if (!options.presses.empty()) return "--press";
    if (!options.touches.empty()) return "--touch";
    // 0 stands for the menu and `--level` accepts nothing below 1, so a positive value means the
    // option was given.
    if (options.level > 0) return "--level";
    if (options.resetProgress) return "--reset-progress";
    if (options.check) return "--check";
    if (options.studio) return "--studio";
    if (!options.dataDir.empty()) return "--data-dir";
    return nullptr;
}

}  // namespace

// Walks the arguments left to right, then checks combinations. Repeating an option with a single
// value overwrites the earlier value, while presses, touches, check files and studio arguments
// pile up in order.
GameOptions ParseGameOptions(const std::vector<std::string>& args) {
    GameOptions options;
    // These flags record that an option was given, which the fields cannot tell: `--seed 12345`
    // leaves the same value as no `--seed` at all.
    bool seedGiven = false;
    bool seedsGiven = false;
    bool threadsGiven = false;
    bool speedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A reference into `args`, so it still names the option after `value` has moved `i` on.
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and advances `i`, so the loop does not
        // read it again as an option. When the option comes last, it sets the error and returns
        // null, and each caller must test for that before using the value.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                options.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Help does not end the pass; later arguments are still read and may set `error` as well.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--verbose" || arg == "-v") {
            options.verbose = true;
        } else if (arg == "--frames") {
            const std::string* v = value("--frames");
            // Testing `v` first avoids reading through null and keeps the "needs a value" message
            // from being replaced.
            if (v && (!ParseNumber(*v, options.frames) || options.frames < 0)) {
                options.error = "--frames expects a non-negative whole number, not '" + *v + "'";
            }
        } else if (arg == "--seed") {
            const std::string* v = value("--seed");
            // The field is an unsigned 32-bit number, so ParseNumber itself refuses "-1" and
            // 4294967296; no separate range test is needed.
            if (v && !ParseNumber(*v, options.seed)) {
                options.error = "--seed expects a whole number from 0 to 4294967295, not '" + *v + "'";
            }
            seedGiven = true;
        } else if (arg == "--data-dir") {
            if (const std::string* v = value("--data-dir")) options.dataDir = *v;
        } else if (arg == "--assets") {
            if (const std::string* v = value("--assets")) options.assetsDir = *v;
        } else if (arg == "--screenshot") {
            if (const std::string* v = value("--screenshot")) options.screenshot = *v;
        } else if (arg == "--screenshot-when") {
            if (const std::string* v = value("--screenshot-when")) options.screenshotWhen = *v;
        } else if (arg == "--level") {
            const std::string* v = value("--level");
            if (v && (!ParseNumber(*v, options.level) || options.level < 1)) {
                options.error = "--level expects a level number of at least 1, not '" + *v + "'";
            }
        } else if (arg == "--reset-progress") {
            options.resetProgress = true;
        } else if (arg == "--yes") {
            options.yes = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--levels") {
            const std::string* v = value("--levels");
            if (v && (!ParseNumber(*v, options.levels) || options.levels < 1)) {
                options.error = "--levels expects a whole number of at least 1, not '" + *v + "'";
            }
            // A level count only has meaning for the bot, so giving one switches the bot on.
            options.autoplay = true;
        } else if (arg == "--press") {
            if (const std::string* v = value("--press")) {
                GameOptions::Press press;
                // Searching from the end lets the object name contain an @ itself: "A@B@3" is the
                // object "A@B" at frame 3.
                const auto at = v->rfind('@');
                // Without an @, `at` is npos and substr takes the whole text as the name; the
                // frame then keeps its default of 1.
                press.objectName = v->substr(0, at);
                if (at != std::string::npos &&
                    (!ParseNumber(v->substr(at + 1), press.frame) || press.frame < 1)) {
                    options.error =
                        "--press expects NAME or NAME@FRAME with FRAME at least 1, not '" + *v + "'";
                }
                if (press.objectName.empty()) options.error = "--press needs the name of a button's object";
                options.presses.push_back(std::move(press));
            }
        } else if (arg == "--simulate") {
            options.simulate = true;
        } else if (arg == "--seeds") {
            const std::string* v = value("--seeds");
            if (v && !ParseSeedRange(*v, options.firstSeed, options.lastSeed)) {
                options.error =
                    "--seeds expects A-B, two whole numbers from 0 to 4294967295 with A at most B, "
                    "or one seed, not '" +
                    *v + "'";
            }
            seedsGiven = true;
        } else if (arg == "--threads") {
            const std::string* v = value("--threads");
            if (v && (!ParseNumber(*v, options.threads) || options.threads < 1)) {
                options.error = "--threads expects a whole number of at least 1, not '" + *v + "'";
            }
            threadsGiven = true;
        } else if (arg == "--touch") {
            if (const std::string* v = value("--touch")) {
                Engine::TouchStep step;
                std::string problem;
                // The script parser owns the touch syntax and supplies the problem text. A step is
                // stored only when it parsed, so `touches` holds complete steps in command-line
                // order.
                if (Engine::TouchScript::Parse(*v, step, problem)) {
                    options.touches.push_back(step);
                } else {
                    options.error = "--touch " + problem;
                }
            }
        } else if (arg == "--window") {
            const std::string* v = value("--window");
            const auto x = v ? v->find('x') : std::string::npos;
            // The order of these tests matters: the missing x is caught before `x` is used to
            // split the text, and the limits are compared only once both numbers were read. For
            // "960x540" `x` is 3, giving width 960 and height 540.
            if (v &&
                (x == std::string::npos || !ParseNumber(v->substr(0, x), options.windowWidth) ||
                 !ParseNumber(v->substr(x + 1), options.windowHeight) || options.windowWidth < 64 ||
                 options.windowHeight < 64 || options.windowWidth > 8192 || options.windowHeight > 8192)) {
                options.error =
                    "--window expects WIDTHxHEIGHT in pixels, each from 64 to 8192, not '" + *v + "'";
            }
        } else if (arg == "--studio") {
            options.studio = true;
        } else if (arg == "--speed") {
            const std::string* v = value("--speed");
            char* end = nullptr;
            // `end` is left at the first character strtof did not use, which the next test
            // compares with the end of the text to refuse input such as "2x".
            const float speed = v ? std::strtof(v->c_str(), &end) : 0.0f;
            // `!(speed >= 0.0f)` is not the same as `speed < 0.0f`: strtof accepts "nan", for
            // which every ordered comparison is false, and only the negated form refuses it. "inf"
            // falls to the upper limit.
            if (v && (v->empty() || end != v->c_str() + v->size() || !(speed >= 0.0f) || speed > 100.0f)) {
                options.error =
                    "--speed expects game seconds per real second from 0 to 100, not '" + *v + "'";
            }
            options.speed = speed;
            speedGiven = true;
        } else if (options.studio && (arg == "--port" || arg == "--host")) {
            // The option and its value are passed on as two separate entries without being checked
            // here. They are recognised only after `--studio`; earlier on the line they count as
            // unknown options.
            options.studioArguments.push_back(arg);
            if (const std::string* v = value(arg.c_str())) options.studioArguments.push_back(*v);
        } else if (arg == "--check") {
            options.check = true;
        } else if (options.check && (arg == "-" || arg.rfind('-', 0) != 0)) {
            // Once `--check` was seen, a lone "-" or an argument that does not start with a dash
            // is a file or folder to check. Before it, such a word is an unknown option.
            options.checkFiles.push_back(arg);
        } else {
            // Suggestions are drawn from the usage text, so an option has to be listed there to be
            // offered for a misspelling.
            options.error =
                "unknown option '" + arg + "'" + Engine::DidYouMean(arg, Engine::OptionsNamedIn(GameUsage()));
        }
        // Stopping at the first problem keeps a later one from overwriting its message.
        if (!options.error.empty()) break;
    }
    // One chain, so at most one of these complaints is made, and none when the pass already
    // failed. `--simulate --speed 2` is therefore answered with the message about `--studio`.
    if (options.error.empty() && speedGiven && !options.studio) {
        // Without the studio a headless run goes as fast as it can, which is what tests want.
        options.error = "--speed paces a --studio run; add --studio";
    } else if (options.error.empty() && options.simulate) {
        // Tested through the flag, because a seed equal to the default would otherwise pass
        // unnoticed.
        if (seedGiven) {
            options.error = "--simulate takes its seeds from --seeds A-B, not from --seed";
        } else if (const char* refused = OptionASimulationRefuses(options)) {
            options.error = std::string("--simulate cannot be used with ") + refused +
                            ": each simulated game plays headless with the bot from a scratch data folder";
        }
        // Set only after the refusals were checked. `--headless` and `--autoplay` are not refused
        // beside `--simulate`, since they ask for what it does anyway.
        options.headless = true;
        options.autoplay = true;
    } else if (options.error.empty() && (seedsGiven || threadsGiven)) {
        // When both were given, only `--seeds` is named.
        options.error = std::string(seedsGiven ? "--seeds" : "--threads") + " needs --simulate";
    }
    // `error` is tested again because the chain above may have set it.
    if (options.error.empty() && !options.screenshotWhen.empty()) {
        if (options.screenshot.empty()) {
            options.error = "--screenshot-when needs --screenshot FILE to know where to save the picture";
        } else if (options.headless) {
            // Nothing is drawn headless, so the run would wait for a picture it can never take.
            options.error = "--screenshot-when needs a window and cannot be used with --headless";
        }
    }
    return options;
}

// Defaults and limits appear here as plain text that nothing ties to the code: the 12345 for
// `--seed` repeats the initial value in GameOptions, and the 64 to 8192 of `--window` is told only
// by its error message. Change such values in both places.
std::string GameUsage() {
    return "Usage: shooter [options]\n"
           "\n"
           "Runs the game: a window when there is a display, otherwise headless.\n"
           "\n"
           "Options:\n"
           "  --headless         run without a window or sound (fixed frame time, fixed seed)\n"
           "  --frames N         stop after N frames\n"
           "  --seed S           seed of the random generator (default 12345)\n"
           "  --data-dir DIR     keep saved progress in DIR (default: $SHOOTER_DATA_DIR, else\n"
           "                     $XDG_DATA_HOME/valmora-shooter, else ~/.local/share/valmora-shooter)\n"
           "  --screenshot FILE  save a PNG of the last frame (with --frames N: frame N)\n"
           "  --screenshot-when NAME\n"
           "                     with --screenshot: save it once the object NAME is active and has\n"
           "                     stopped changing (a panel slid in, its numbers counted up), then\n"
           "                     stop; e.g. --screenshot-when GameOverPanel\n"
           "  --assets DIR       the assets folder (default: $SHOOTER_ASSETS, else the installed\n"
           "                     assets beside the program, else an assets/ folder above it)\n"
           "  --press NAME[@N]   press the button on the object NAME through the UI input at\n"
           "                     frame N (default 1); repeatable, e.g. --press WeaponStoreButton@30\n"
           "  --touch F@N:X,Y    finger F (1-63) touches the screen at frame N, at X,Y (fractions of\n"
           "                     the window from its top-left corner): it comes down there, or\n"
           "                     moves there when already down; F@N:up lifts it. Repeatable, e.g.\n"
           "                     --touch 1@30:0.5,0.85 --touch 1@31:0.5,0.75 --touch 1@200:up\n"
           "  --window WxH       the window's size in pixels (default 540x960); also the screen a\n"
           "                     headless run lays its UI out on, e.g. --window 960x540\n"
           "  --autoplay         a bot plays the game through the same taps and joystick as a person,\n"
           "                     printing one line per level played; a level it has not completed\n"
           "                     within 600 s of game time is given up and the program stops with\n"
           "                     exit status 3\n"
           "  --levels N         with the bot (implied): stop after N completed levels\n"
           "  --level N          start in level N instead of the main menu (a designer's shortcut);\n"
           "                     the run plays on a copy of the saved progress, so nothing it\n"
           "                     does (coins, score, levels, purchases) is kept\n"
           "  --reset-progress   delete the saved progress (coins, levels, purchases, settings)\n"
           "                     after asking for confirmation, then exit\n"
           "  --yes              with --reset-progress: do not ask\n"
           "  --simulate         play one headless game with the bot per seed of --seeds, in parallel\n"
           "                     threads, each from a scratch data folder (the saved progress is\n"
           "                     never touched); print each game's level lines prefixed with its\n"
           "                     seed, then a table per level of completion, time, damage taken,\n"
           "                     deaths and coins (means and spreads). With --levels N (default:\n"
           "                     every level once) and --frames N per game\n"
           "  --seeds A-B        with --simulate: the seeds A to B (default 1)\n"
           "  --threads T        with --simulate: games played at once (default: one per processor)\n"
           "  --check [FILE...]  check asset files with every class of the game instead of playing\n"
           "                     (folders: every .json below them; none given: the whole assets\n"
           "                     folder); prints each problem as FILE: JSON-PATH: PROBLEM and exits\n"
           "                     1 when a file is bad\n"
           "  --verbose, -v      print every log line on the console; without it the console shows\n"
           "                     warnings, errors and summaries, and the whole log goes to\n"
           "                     shooter.log in the data folder (the previous run's: shooter.log.1)\n"
           "  --studio [--port N] [--host ADDRESS]\n"
           "                     serve the tree studio while the game runs: edit trees, blackboards\n"
           "                     and queries in a browser, checked with every class of the game, and\n"
           "                     watch and steer the enemies' trees live (see docs/studio.md); prints\n"
           "                     the address to open. Headless, the game then runs in real time\n"
           "  --speed X          with --studio, headless: X game seconds per real second (default 1;\n"
           "                     0 runs as fast as it can)\n"
           "  --help             show this text\n";
}
