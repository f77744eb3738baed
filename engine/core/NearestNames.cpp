/*
 * Ranks candidate names by how close they are to a name that was not found and words the outcome
 * as a suggestion. The constructor lower-cases the wanted name once, Consider measures each
 * candidate and keeps those near enough, and Result orders what was kept. DidYouMean passes that
 * list to DidYouMeanText. OptionsNamedIn stands apart and draws option names out of help text.
 */
#include "engine/core/NearestNames.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so a char has to pass through
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Compares bytes as they are, so callers lower both texts first. After row i, previous[j] holds
// the distance between the first i characters of `a` and the first j of `b`. For "form" and "from"
// the swap is found at i = 3, j = 3, where before[1] + 1 = 1 beats two substitutions.
std::size_t LowerDistance(std::string_view a, std::string_view b) {
    // Three rows of the dynamic programme: the swap of two neighbours looks two rows back.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // The two swaps rotate the rows without copying: the finished row ends up in `previous`,
        // and the oldest buffer becomes `current` to be overwritten. This is why the answer is
        // read from `previous`, also when `a` is empty.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}  // namespace

std::size_t NameDistance(std::string_view a, std::string_view b) {
    return LowerDistance(Lower(a), Lower(b));
}

NearestNames::NearestNames(std::string_view name, std::size_t count)
    : exact(name), wanted(Lower(name)), limit(count) {}

void NearestNames::Consider(std::string_view candidate) {
    const std::size_t order = offered++;
    // The comparison with `exact` heeds case, so a candidate that differs only in case goes on and
    // is kept with distance 0.
    if (wanted.empty() || candidate.empty() || candidate == exact) return;
    for (const Match& match : matches) {
        if (match.name == candidate) return;
    }
    const std::string lower = Lower(candidate);
    std::size_t distance = LowerDistance(wanted, lower);
    // A name a quarter wrong is still recognisably the same word; one further off is a guess
    // ("SoundObject" is not "SceneObject").
    const std::size_t reach = std::max<std::size_t>(1, wanted.size() / 4);
    const std::string_view shorter = lower.size() < wanted.size() ? std::string_view(lower) : wanted;
    const std::string_view longer = lower.size() < wanted.size() ? wanted : std::string_view(lower);
    const bool prefix = shorter.size() >= 3 && StartsWith(longer, shorter);
    // "SceneObject" has 11 letters and a reach of 11 / 4 = 2; "SoundObject" differs in 3 and is
    // dropped. "Wait" is 4 edits from "WaitTask" against a reach of 1, and stays only because it
    // is a prefix.
    if (distance > reach && !prefix) return;
    if (prefix) distance = std::min(distance, longer.size() - shorter.size());
    matches.push_back(Match{distance, order, std::string(candidate)});
}

std::vector<std::string> NearestNames::Result() const {
    std::vector<Match> sorted = matches;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Match& a, const Match& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    std::vector<std::string> names;
    // The limit is applied here and not in Consider, since a candidate offered later may be nearer
    // than those already kept.
    for (std::size_t i = 0; i < sorted.size() && i < limit; ++i) names.push_back(sorted[i].name);
    return names;
}

std::string NearestNames::DidYouMean() const {
    return DidYouMeanText(Result());
}

std::string DidYouMeanText(const std::vector<std::string>& names) {
    if (names.empty()) return std::string();
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += "\"" + names[i] + "\"";
    }
    return text + "?";
}

std::vector<std::string> OptionsNamedIn(std::string_view helpText) {
    std::vector<std::string> options;
    for (std::size_t at = helpText.find("--"); at != std::string_view::npos; at = helpText.find("--", at)) {
        std::size_t end = at + 2;
        // Anything but a lower-case letter or a dash ends the name, so "--out-dir=PATH" yields
        // "--out-dir".
        while (end < helpText.size() &&
               (std::islower(static_cast<unsigned char>(helpText[end])) || helpText[end] == '-'))
            ++end;
        // A dash run of a table rule or a lone "--" is no option.
        if (end > at + 2 && helpText[at + 2] != '-') {
            std::string option(helpText.substr(at, end - at));
            if (std::find(options.begin(), options.end(), option) == options.end()) options.push_back(option);
        }
        // `end` is at least two past `at`, so the search moves on even when nothing was taken.
        at = end;
    }
    return options;
}

}  // namespace Engine
