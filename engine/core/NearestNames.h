#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Finds the names nearest to one that was not found, for a "did you mean" after an error.
///
/// Names are compared without regard to case by edit distance (insertions, deletions,
/// substitutions and swaps of two neighbours each cost one). A candidate counts when it is
/// within a quarter of the name's length (at least one edit), or when one of the two starts with
/// the other and the shorter has three characters or more ("Wait" for "WaitTask"). The nearest
/// come first; ties keep the order in which candidates were offered, so the result never depends
/// on how a caller's container happens to be ordered in memory. A candidate equal to the name
/// itself is skipped.
///
/// Only for error paths: it allocates and costs the product of the lengths per candidate.
class NearestNames {
public:
    static constexpr std::size_t kDefaultLimit = 3;

    explicit NearestNames(std::string_view wanted, std::size_t limit = kDefaultLimit);

    /// Offers one candidate; the same text offered twice counts once.
    void Consider(std::string_view candidate);
    template <class Range>
    void ConsiderAll(const Range& candidates) {
        for (const auto& candidate : candidates) Consider(std::string_view(candidate));
    }

    /// The nearest candidates, at most `limit`, nearest first.
    [[nodiscard]] std::vector<std::string> Result() const;
    /// "; did you mean \"a\"?", "; did you mean \"a\" or \"b\"?", ... or empty when no
    /// candidate is near: ready to append to a problem's text.
    [[nodiscard]] std::string DidYouMean() const;

private:
    struct Match {
        std::size_t distance;
        std::size_t order;
        std::string name;
    };

    std::string exact;
    std::string wanted;  // `exact` in lower case
    std::size_t limit;
    std::size_t offered = 0;
    std::vector<Match> matches;
};

/// "; did you mean \"a\", \"b\" or \"c\"?" for the names given, or empty for none.
[[nodiscard]] std::string DidYouMeanText(const std::vector<std::string>& names);

/// The long options ("--name") a program's help text names, each once, in order of first mention:
/// the candidates for an option that was mistyped, taken from the text that documents them.
[[nodiscard]] std::vector<std::string> OptionsNamedIn(std::string_view helpText);

/// The edit distance NearestNames uses (optimal string alignment, case-insensitive).
[[nodiscard]] std::size_t NameDistance(std::string_view a, std::string_view b);

/// `NearestNames(wanted).DidYouMean()` over `candidates`.
template <class Range>
[[nodiscard]] std::string DidYouMean(std::string_view wanted, const Range& candidates) {
    NearestNames nearest(wanted);
    nearest.ConsiderAll(candidates);
    return nearest.DidYouMean();
}

/// The names as a comma-separated list ("a, b, c"), or `none` when there are none.
template <class Range>
[[nodiscard]] std::string JoinNames(const Range& names, std::string_view none = "none") {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += ", ";
        text += std::string_view(name);
    }
    return text.empty() ? std::string(none) : text;
}

}  // namespace Engine
