// The common test machinery (weights, filters, raw scores, folding) and the query's
// normalisation and pick, with weights given by the test itself.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Random.h"
#include "environment_query/EQTest.h"
#include "environment_query/EnvironmentQuery.h"
#include "tests/environment_query/QueryTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::Vector3;
using EQS::EQItem;
using EQS::FilerType;
using EQS::ScoreSamplingOperation;
using EQS::TestPurpose;

/// Weighs an item by its x coordinate, so a test can lay out the weights it wants.
class XWeightTest final : public EQS::EQTest {
    // No name is ever set on these tests, yet the filter test below expects "XWeightTest" as the
    // item message, so renaming the class breaks that expectation.
    ENGINE_OBJECT(XWeightTest, EQS::EQTest)

public:
    float CalculateWeight(const EQItem& item) override {
        // Lets a test tell an item that was skipped from one that was weighed and came out as 0.
        ++weighed;
        return item.GetPosition().x;
    }
    int weighed = 0;
};

std::vector<EQItem> ItemsAt(std::initializer_list<float> xs) {
    std::vector<EQItem> items;
    for (float x : xs) items.emplace_back(Vector3{x, 0.0f, 0.0f});
    return items;
}

std::vector<float> Scores(const std::vector<EQItem>& items) {
    std::vector<float> scores;
    for (const EQItem& item : items) scores.push_back(item.GetScore());
    return scores;
}

/// The scores match `expected` to single-precision rounding.
void ExpectScores(const std::vector<EQItem>& items, const std::vector<float>& expected) {
    // A fatal failure here returns from this helper only, which keeps the loop from indexing past
    // the shorter list; the calling test carries on.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_NEAR(items[i].GetScore(), expected[i], 1e-6f) << "item " << i;
}

class ScoringTest : public QueryTest {};

TEST_F(ScoringTest, RawScoresSpanAllWeightsIncludingThoseOfInvalidItems) {
    XWeightTest test;
    auto items = ItemsAt({3.0f, 5.0f, 10.0f, 7.0f});
    // Weight 7 lies inside the range of the others, so only the 0 that stands in for this item can
    // move the scale: its low end drops from 3 to 0.
    items[3].IsValid(false, "Earlier");
    test.Run(items);
    // The invalid item weighs 0, so the scale runs from 0 to 10 and 5 scores 0.5, not 2/7.
    ExpectScores(items, {0.3f, 0.5f, 1.0f, 0.0f});
    // Three calls for four items: the invalid one gets its 0 without CalculateWeight being asked.
    EXPECT_EQ(test.weighed, 3);
    EXPECT_EQ(items[3].GetMessage(), "Earlier");  // a scoring test names nobody
}

TEST_F(ScoringTest, EqualWeightsAreUsedAsTheyAre) {
    XWeightTest test;
    // Equal weights leave no spread, so mapping them by (w - min) / (max - min) would come to 0 /
    // 0. The three groups here check that the weight itself is taken instead, even when it lies
    // above 1.
    auto ones = ItemsAt({1.0f, 1.0f, 1.0f});
    test.Run(ones);
    EXPECT_EQ(Scores(ones), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    auto zeros = ItemsAt({0.0f, 0.0f});
    test.Run(zeros);
    EXPECT_EQ(Scores(zeros), (std::vector<float>{0.0f, 0.0f}));
    auto threes = ItemsAt({3.0f, 3.0f});  // neither spread over [0, 1] nor put through the curve
    test.Run(threes);
    EXPECT_EQ(Scores(threes), (std::vector<float>{3.0f, 3.0f}));
}

TEST_F(ScoringTest, FiltersKeepTheirBoundsAndNameTheTest) {
    struct Case {
        FilerType type;
        float min;
        float max;
        std::vector<bool> kept;  // for weights 1, 2, 3.5, 5, 6, NaN
    };
    // Weights 2 and 5 sit exactly on the bounds and are kept, so the bounds are inclusive. The
    // Minimum case has a max of 0, which would reject every weight that passes if it were applied.
    const Case cases[] = {
        {FilerType::Minimum, 2.0f, 0.0f, {false, false, true, true, true, false}},
        {FilerType::Maximum, 0.0f, 5.0f, {true, true, true, true, false, false}},
        {FilerType::Range, 2.0f, 5.0f, {false, true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        XWeightTest test;
        test.SetTestPurpose(TestPurpose::FilterOnly);
        test.SetFilter(c.type, c.min, c.max);
        // NaN compares false with any number, so a filter that only rejects weights below min or
        // above max would let it through; each case expects it to be dropped.
        auto items = ItemsAt({1.0f, 2.0f, 3.5f, 5.0f, 6.0f, std::numeric_limits<float>::quiet_NaN()});
        test.Run(items);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].IsValid(), c.kept[i]) << Engine::EnumName(c.type) << " item " << i;
            // Checked for kept and dropped items alike: a filtering test leaves its name on both.
            EXPECT_EQ(items[i].GetMessage(), "XWeightTest");
            EXPECT_EQ(items[i].GetScore(), 1.0f) << "a filter-only test scores nothing";
        }
    }
}

TEST_F(ScoringTest, PurposeMuteAndFoldingOperations) {
    // No purpose is set, so this relies on score-only being the default. The minimum of 100 would
    // reject both items if the filter ran.
    XWeightTest scoreOnly;
    scoreOnly.SetFilter(FilerType::Minimum, 100.0f, 0.0f);
    auto items = ItemsAt({0.0f, 4.0f});
    scoreOnly.Run(items);
    EXPECT_TRUE(items[0].IsValid() && items[1].IsValid()) << "a score-only test filters nothing";

    XWeightTest muted;
    muted.SetMute(true);
    // Filtering and scoring are both switched on so that either one leaking through the mute would
    // show, as an invalid item or as a score other than the initial 1.
    muted.SetTestPurpose(TestPurpose::FilterAndScore);
    muted.SetFilter(FilerType::Minimum, 100.0f, 0.0f);
    auto untouched = ItemsAt({0.0f, 4.0f});
    muted.Run(untouched);
    EXPECT_EQ(muted.weighed, 0);
    EXPECT_TRUE(untouched[0].IsValid());
    EXPECT_EQ(Scores(untouched), (std::vector<float>{1.0f, 1.0f}));

    // Raw scores 0, 0.5 and 1 folded into running scores of 0.6.
    const std::map<ScoreSamplingOperation, std::vector<float>> expected = {
        {ScoreSamplingOperation::AverageScore, {0.3f, 0.55f, 0.8f}},
        {ScoreSamplingOperation::MinScore, {0.0f, 0.5f, 0.6f}},
        {ScoreSamplingOperation::MaxScore, {0.6f, 0.6f, 1.0f}},
        {ScoreSamplingOperation::Multiply, {0.0f, 0.3f, 0.6f}},
    };
    // Weights 0, 1 and 2 become raw scores 0, 0.5 and 1. The middle item then averages to (0.6 +
    // 0.5) / 2 = 0.55 and multiplies to 0.6 * 0.5 = 0.3.
    for (const auto& [operation, scores] : expected) {
        XWeightTest test;
        test.SetScoreSamplingOperation(operation);
        auto folded = ItemsAt({0.0f, 1.0f, 2.0f});
        // A start of 0.6 lies between the raw scores, so Min and Max each have to choose
        // differently along the list; from the initial 1, Max would give 1 throughout.
        for (EQItem& item : folded) item.SetScore(0.6f);
        test.Run(folded);
        SCOPED_TRACE(Engine::EnumName(operation));
        ExpectScores(folded, scores);
    }
}

TEST_F(ScoringTest, TheScoringCurveShapesAndIsClampedToTheUnitRange) {
    XWeightTest test;
    // 2 - 4t: above 1 for t < 0.25, below 0 for t > 0.5.
    test.SetScoringEquation(Engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, -2.0f));
    // Divided by the largest weight, 4, these give t = 0, 0.25, 0.3125 and 1. The curve yields 2,
    // 1, 0.75 and -2, of which the first and last are clamped to 1 and 0.
    auto items = ItemsAt({0.0f, 1.0f, 1.25f, 4.0f});
    test.Run(items);
    EXPECT_EQ(items[0].GetScore(), 1.0f);
    EXPECT_EQ(items[1].GetScore(), 1.0f);
    EXPECT_NEAR(items[2].GetScore(), 0.75f, 1e-6f);
    EXPECT_EQ(items[3].GetScore(), 0.0f);
}

class QueryPickTest : public QueryTest {
protected:
    /// A query over points at x = `xs` whose one test scores by x.
    std::shared_ptr<EQS::EnvironmentQuery> QueryOver(std::initializer_list<float> xs) {
        auto query = std::make_shared<EQS::EnvironmentQuery>();
        auto generator = std::make_shared<FixedPoints>();
        for (float x : xs) generator->points.push_back({x, 0.0f, 0.0f});
        query->SetGenerator(generator);
        query->AddTest(std::make_shared<XWeightTest>());
        return query;
    }
};

TEST_F(QueryPickTest, ScoresAreNormalisedToTheBestValidItem) {
    // The first test scores 0, 1/3 and 1. The second, through its curve, gives 0, 1/6 and 0.5, and
    // taking the minimum keeps those. Dividing by the best, 0.5, restores 0, 1/3 and 1.
    auto query = QueryOver({1.0f, 2.0f, 4.0f});
    auto scale = std::make_shared<XWeightTest>();
    scale->SetScoreSamplingOperation(ScoreSamplingOperation::MinScore);
    scale->SetScoringEquation(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f));  // best raw 0.5
    query->AddTest(scale);
    ASSERT_TRUE(query->PrepareItems());
    ExpectScores(query->GetItems(), {0.0f, 1.0f / 3.0f, 1.0f});

    // All scores 0: nothing is divided, and only sampling 1 accepts them.
    auto flat = QueryOver({0.0f, 0.0f});
    // Sampling s accepts scores from 1 - s upwards, so 0.99 still asks for 0.01 and a score of 0
    // misses it. A failed pick leaves the index at -1.
    EXPECT_FALSE(flat->GetRandomlyItemBySampling(0.99f).has_value());
    EXPECT_EQ(flat->GetPickedIndex(), -1);
    EXPECT_TRUE(flat->GetRandomlyItemBySampling(1.0f).has_value());
}

TEST_F(QueryPickTest, AScoreWithinRoundingOfTheBestDoesNotReplaceIt) {
    // Scores 1 and 1.0000005 (equal to six places): the first stays the best, so the second ends
    // just above 1 and still passes sampling 0.
    auto query = std::make_shared<EQS::EnvironmentQuery>();
    auto generator = std::make_shared<FixedPoints>();
    generator->points = {{1.0f, 0.0f, 0.0f}, {1.0000005f, 0.0f, 0.0f}};
    query->SetGenerator(generator);
    auto passThrough = std::make_shared<XWeightTest>();
    // Items start at 1, so the maximum keeps 1 for the first and the slightly larger weight for
    // the second.
    passThrough->SetScoreSamplingOperation(ScoreSamplingOperation::MaxScore);
    query->AddTest(passThrough);  // equal within rounding: the weights themselves
    ASSERT_TRUE(query->PrepareItems());
    EXPECT_EQ(query->GetItems()[0].GetScore(), 1.0f);
    EXPECT_GT(query->GetItems()[1].GetScore(), 1.0f);
    int picked[2] = {0, 0};
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(query->GetRandomlyItemBySampling(0.0f).has_value());
        // The assertion above has to come first: after a failed pick the index is -1 and would
        // fall outside the array.
        ++picked[query->GetPickedIndex()];
    }
    // Both items count as best, so an even pick would miss one of them in all 40 draws only about
    // twice in 2^40 tries.
    EXPECT_GT(picked[0], 0);
    EXPECT_GT(picked[1], 0);
}

TEST_F(QueryPickTest, SamplingChoosesAmongTheBestWithTheSeededGenerator) {
    auto query = QueryOver({0.0f, 5.0f, 8.0f, 9.0f, 10.0f});  // scores 0, 0.5, 0.8, 0.9, 1
    int raised = 0;
    query->OnItemsUpdate().Subscribe([&raised](const std::vector<EQItem>& items) {
        EXPECT_EQ(items.size(), 5u);
        ++raised;
    });
    for (int i = 0; i < 5; ++i) {
        const auto best = query->GetRandomlyItemBySampling(0.0f);
        ASSERT_TRUE(best.has_value());
        EXPECT_EQ(best->GetPosition().x, 10.0f) << "a single best item is always the pick";
    }
    // Every pick runs the query again and raises the event once, so the count must be checked
    // before the further picks below add to it.
    EXPECT_EQ(raised, 5);

    const auto picks = [&query](std::uint32_t seed) {
        Engine::Random::InitState(seed);
        std::vector<float> xs;
        // The result is dereferenced unchecked because the best item scores 1 and so always passes
        // the 0.75 threshold.
        for (int i = 0; i < 12; ++i) xs.push_back(query->GetRandomlyItemBySampling(0.25f)->GetPosition().x);
        return xs;
    };
    const std::vector<float> first = picks(7);
    EXPECT_EQ(picks(7), first) << "the same seed picks the same items";
    for (float x : first) EXPECT_TRUE(x == 8.0f || x == 9.0f || x == 10.0f) << x;  // score >= 0.75
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 12) << "the pick is spread";

    // An item returned by a run survives the next run.
    const auto kept = query->GetRandomlyItemBySampling(0.0f);
    query->SetGenerator(nullptr);
    // Sampling 1 accepts even a score of 0, so an empty result here can only mean that there were
    // no items.
    EXPECT_FALSE(query->GetRandomlyItemBySampling(1.0f).has_value());
    EXPECT_TRUE(query->GetItems().empty());
    // The query's list is empty by now, so this holds only if the returned item does not depend on
    // that list.
    EXPECT_EQ(kept->GetPosition().x, 10.0f);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
