#pragma once

#include "apps/game/GameOptions.h"

/// `shooter --simulate`: plays one headless game with the autoplay bot per seed of
/// `options.firstSeed`..`options.lastSeed`, `options.threads` at a time, each in a world of its
/// own on its own thread, from its own scratch data folder (removed afterwards) and with its own
/// log. Prints to standard output, in seed order, each game's level lines prefixed with
/// "seed N: " (the lines a separate `shooter --headless --autoplay --seed N` run from an empty
/// data folder prints, byte for byte), then `AutoplaySummary::Table` over every game; each
/// game's warnings and errors go to standard error with the same prefix, and so does the wall
/// time of the whole run. Returns the exit code: 0, or 1 when a game could not start.
int RunSimulation(const GameOptions& options);
