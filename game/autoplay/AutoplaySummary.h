#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayBot.h"

/// The bot's level reports of many games gathered per level: how often a level was completed and
/// how long, how hard and how rewarding it was, as means with their spreads. What a designer
/// reads to tune the difficulty of the levels (`shooter --simulate`).
class AutoplaySummary final {
public:
    /// A sample's mean, standard deviation (of the sample: n - 1) and range; all zero when empty.
    struct Spread {
        int count = 0;
        double mean = 0.0;
        double deviation = 0.0;
        double min = 0.0;
        double max = 0.0;
    };

    /// One level over every game that played it.
    struct Level {
        int buildIndex = 0;
        /// Attempts: a game that plays past the last level plays a level twice.
        int played = 0;
        int completed = 0;
        /// Game time of the completed attempts (a given-up attempt's time is the limit, not a
        /// measure of the level).
        Spread seconds;
        /// Of every attempt.
        Spread damageTaken;
        Spread deaths;
        Spread coins;
    };

    void Add(const AutoplayLevelReport& report);

    /// The levels played, by build index.
    [[nodiscard]] std::vector<Level> Levels() const;

    /// The levels as a text table, one line per level under a heading line, each value as
    /// "mean ± deviation" and the time also with its range:
    ///
    ///     level  played  completed        time s                   damage taken   deaths       coins
    ///         1     120  120 (100%)   26.4 ± 1.2 (24.1-29.9)       36.0 ± 10.2   0.00 ± 0.00  30.0 ± 0.0
    [[nodiscard]] std::string Table() const;

    [[nodiscard]] static Spread SpreadOf(const std::vector<double>& values);

private:
    struct Samples {
        int played = 0;
        int completed = 0;
        std::vector<double> seconds;
        std::vector<double> damageTaken;
        std::vector<double> deaths;
        std::vector<double> coins;
    };
    std::map<int, Samples> levels;
};
