/*
 * Collects the reports of finished level attempts and condenses them into a text table with one
 * row per level. Add files each report's figures under its build index as raw samples. Nothing is
 * averaged until Levels or Table is called, and both work from the samples held then, so a table
 * can be printed between reports and more added afterwards.
 */
#include "game/autoplay/AutoplaySummary.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

void AutoplaySummary::Add(const AutoplayLevelReport& report) {
    Samples& samples = levels[report.buildIndex];
    ++samples.played;
    // A given-up attempt counts as played but leaves no time, since its seconds only tell when the
    // bot stopped trying. The time column can therefore rest on fewer samples than the other
    // columns.
    if (report.result == "completed") {
        ++samples.completed;
        samples.seconds.push_back(report.seconds);
    }
    samples.damageTaken.push_back(report.damageTaken);
    samples.deaths.push_back(report.deaths);
    samples.coins.push_back(report.coins);
}

AutoplaySummary::Spread AutoplaySummary::SpreadOf(const std::vector<double>& values) {
    Spread spread;
    spread.count = static_cast<int>(values.size());
    // Without this return the mean would divide by zero and the end iterators from minmax_element
    // would be dereferenced.
    if (values.empty()) return spread;
    double sum = 0.0;
    for (double value : values) sum += value;
    spread.mean = sum / static_cast<double>(values.size());
    // Two passes: the squares of the distances to the mean, not of the values, so a level whose
    // coins are all large but alike does not lose its spread to rounding.
    double squares = 0.0;
    for (double value : values) squares += (value - spread.mean) * (value - spread.mean);
    // Sample deviation, dividing by n - 1: times 10 and 14 have mean 12 and squares summing to 8,
    // giving sqrt(8 / 1), about 2.83. One value alone would divide by zero, so it reports 0.
    spread.deviation = values.size() > 1 ? std::sqrt(squares / static_cast<double>(values.size() - 1)) : 0.0;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    spread.min = *low;
    spread.max = *high;
    return spread;
}

std::vector<AutoplaySummary::Level> AutoplaySummary::Levels() const {
    std::vector<Level> out;
    for (const auto& [buildIndex, samples] : levels) {
        Level level;
        level.buildIndex = buildIndex;
        level.played = samples.played;
        level.completed = samples.completed;
        level.seconds = SpreadOf(samples.seconds);
        level.damageTaken = SpreadOf(samples.damageTaken);
        level.deaths = SpreadOf(samples.deaths);
        level.coins = SpreadOf(samples.coins);
        out.push_back(level);
    }
    return out;
}

namespace {

std::string MeanAndDeviation(const AutoplaySummary::Spread& spread, int decimals) {
    if (spread.count == 0) return "-";
    return fmt::format("{:.{}f} ± {:.{}f}", spread.mean, decimals, spread.deviation, decimals);
}

}  // namespace

std::string AutoplaySummary::Table() const {
    // The widths count characters, and "±" is two bytes: fmt pads by code points, so the
    // columns line up in a terminal.
    std::string out = fmt::format("{:>5}  {:>6}  {:>11}  {:<26}  {:<14}  {:<12}  {}\n", "level", "played",
                                  "completed", "time s", "damage taken", "deaths", "coins");
    for (const Level& level : Levels()) {
        // Starting with 100.0 keeps the division out of integers: 3 completed of 4 played prints
        // as "3 (75%)".
        const double share = level.played > 0 ? 100.0 * level.completed / level.played : 0.0;
        std::string time = MeanAndDeviation(level.seconds, 1);
        // A level never completed has no times, so its cell stays "-" with no range.
        if (level.seconds.count > 0)
            time += fmt::format(" ({:.1f}-{:.1f})", level.seconds.min, level.seconds.max);
        out += fmt::format("{:>5}  {:>6}  {:>11}  {:<26}  {:<14}  {:<12}  {}\n", level.buildIndex,
                           level.played, fmt::format("{} ({:.0f}%)", level.completed, share), time,
                           MeanAndDeviation(level.damageTaken, 1), MeanAndDeviation(level.deaths, 2),
                           MeanAndDeviation(level.coins, 1));
    }
    return out;
}
