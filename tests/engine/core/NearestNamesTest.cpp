#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/NearestNames.h"

namespace {

using Names = std::vector<std::string>;

TEST(NearestNamesTest, SuggestsTheNearNamesNearestFirstAndNothingFarOff) {
    struct Case {
        const char* wanted;
        Names candidates;
        Names expected;
    };
    const Case cases[] = {
        {"InputShot", {"GetMovePoint", "SetValueTarget", "InputShoot"}, {"InputShoot"}},
        {"waittime", {"randomDeviation", "waitTime"}, {"waitTime"}},  // case alone
        {"Sefl", {"Self", "PlayerPos"}, {"Self"}},                    // two letters swapped
        {"Infinte", {"Count", "RandomCount", "Infinite", "Until"}, {"Infinite"}},
        // A missing suffix is the commonest slip with class names; the shorter completion first.
        {"Wait",
         {"WaitBlackboardTimeTask", "WaitTask", "FinishWithResultTask"},
         {"WaitTask", "WaitBlackboardTimeTask"}},
        // Nearest first; an equal distance keeps the order offered; at most three.
        {"Speed", {"Sped", "Speeds", "Seed", "Spee", "Steed"}, {"Sped", "Speeds", "Seed"}},
        {"SoundObject", {"SceneObject", "GameObject"}, {}},  // three edits in eleven: a guess
        {"Nope", {"Node", "Note", "None"}, {"Node", "Note", "None"}},
        {"Self", {"Self"}, {}},  // the name itself is no suggestion
        {"", {"a", "b"}, {}},
        {"Walk", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        Engine::NearestNames nearest(c.wanted);
        nearest.ConsiderAll(c.candidates);
        nearest.ConsiderAll(c.candidates);  // offered twice, counted once
        EXPECT_EQ(nearest.Result(), c.expected);
    }
}

TEST(NearestNamesTest, DidYouMeanReadsAsTheEndOfAProblem) {
    EXPECT_EQ(Engine::DidYouMean("Sped", Names{"Speed"}), "; did you mean \"Speed\"?");
    EXPECT_EQ(Engine::DidYouMean("Sped", Names{"Speed", "Seed"}), "; did you mean \"Speed\" or \"Seed\"?");
    EXPECT_EQ(Engine::DidYouMean("Sped", Names{"Speed", "Seed", "Spend"}),
              "; did you mean \"Speed\", \"Seed\" or \"Spend\"?");
    EXPECT_EQ(Engine::DidYouMean("Sped", Names{"Target"}), "");
}

TEST(NearestNamesTest, OptionsAreTakenFromTheHelpText) {
    const char* const help =
        "  --seed S      the seed (default 12345)\n"
        "  --levels N    with --autoplay: stop after N levels\n"
        "  --level N     start in level N; see --seed\n"
        "  ----------    a rule, and a lone -- are not options\n";
    EXPECT_EQ(Engine::OptionsNamedIn(help), (Names{"--seed", "--levels", "--autoplay", "--level"}));
    EXPECT_EQ(Engine::DidYouMean("--seeds", Engine::OptionsNamedIn(help)), "; did you mean \"--seed\"?");
}

}  // namespace
