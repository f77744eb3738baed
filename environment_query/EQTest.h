#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "environment_query/EQItem.h"
#include "environment_query/SettingsCheck.h"

namespace Engine {
class Transform;
}

namespace Valmora::Ostrel {
class Blackboard;
}  // namespace Valmora::Ostrel

namespace Valmora::Ostrel::EQS {

/// What a test does with its weights. Bit 1 scores, bit 2 filters.
enum class TestPurpose : std::int32_t { ScoreOnly = 1, FilterOnly = 2, FilterAndScore = 3 };
/// Which weights pass a filtering test.
enum class FilerType : std::int32_t {
    Minimum = 1,  ///< weight > minValue
    Maximum = 2,  ///< weight <= maxValue
    Range = 3,    ///< minValue <= weight <= maxValue
};
/// How a test's score is folded into an item's running score.
enum class ScoreSamplingOperation : std::int32_t {
    AverageScore = 0,
    MinScore = 1,
    MaxScore = 2,
    Multiply = 3
};
/// A position a test compares an item against.
enum class TargetType : std::int32_t {
    Querier = 0,  ///< the querying agent
    Item = 1,     ///< the item being weighed
    Key = 2,      ///< a blackboard key's world position, by name
};
/// The volume an overlap test checks.
enum class Shape : std::int32_t { Sphere = 0, Box = 1 };

/// The judging stage of a query: computes a weight for every valid item, then, by its purpose,
/// drops items whose weight fails the filter and folds a score made from the weights into each
/// item's running score.
///
/// Scores: the weights of all items (0 for items already invalid) are spread over [0, 1] between
/// their smallest and largest value and mapped through `scoringEquation` (clamped to [0, 1]);
/// when all weights are approximately equal they are used as they are. A test object belongs to
/// one query, which may serve many agents, one run at a time; it keeps only reusable buffers and
/// what the query set for the current run.
class EQTest : public Engine::Object {
    ENGINE_OBJECT(EQTest, Engine::Object)

public:
    EQTest();
    ~EQTest() override;

    /// Weighs, filters and scores `items` as configured; nothing when muted.
    void Run(std::vector<EQItem>& items);
    [[nodiscard]] bool FilterByWeight(float weight) const;
    /// Folds the scores made from `values` (one weight per item) into the items' scores.
    void ComputeScores(std::vector<EQItem>& items, std::span<const float> values);
    /// The scores made from `values` (the weights); a view of a buffer reused by the next call.
    [[nodiscard]] std::span<const float> CalculateRawScores(std::span<const float> values);

    /// The default scoring curve: the straight line from (0, 0) to (1, 1).
    [[nodiscard]] static const Engine::AnimationCurve& DefaultScoringEquation();

    /// The weight of the item being weighed (`GetCurrentItem()`).
    [[nodiscard]] virtual float CalculateWeight(const EQItem& item) = 0;
    /// `item`'s weight, with `item` as the current item while it is weighed (tools, tests).
    [[nodiscard]] float WeighItem(const EQItem& item);

    /// The weights of the latest run, one per item (0 for items skipped as invalid); valid until
    /// the next run.
    [[nodiscard]] std::span<const float> GetLastWeights() const { return weights; }
    /// The scores the latest run folded into the items, one per item; empty when it did not
    /// score. Valid until the next run.
    [[nodiscard]] std::span<const float> GetLastScores() const { return lastScores; }
    /// A target's world position; a target that cannot be resolved is the origin.
    [[nodiscard]] virtual Engine::Vector3 GetPositionByTarget(TargetType targetType,
                                                              const std::string& keyName);
    /// The forward direction of the transform in the first key named `keyName`, or zero.
    [[nodiscard]] virtual Engine::Vector3 GetForwardByKey(const std::string& keyName);

    /// False, with the field and the problem in `check`, for settings that cannot judge (a key
    /// target without a key name, a buffer of no entries, ...).
    [[nodiscard]] virtual bool Validate(SettingsCheck& check) const;

    /// The querier's world position and forward direction (zero without a querier). Within a
    /// run the querier does not move, so they are read once per run.
    [[nodiscard]] Engine::Vector3 GetQuerierPosition();
    [[nodiscard]] Engine::Vector3 GetQuerierForward();

    [[nodiscard]] const EQItem* GetCurrentItem() const { return temporaryItem; }
    [[nodiscard]] Engine::Transform* GetQuerier() const;
    void SetQuerier(Engine::Transform* transform);
    void SetBlackboard(std::shared_ptr<Blackboard> value);
    [[nodiscard]] const std::shared_ptr<Blackboard>& GetBlackboard() const { return blackboard; }

    [[nodiscard]] bool IsMuted() const { return mute; }
    void SetMute(bool value) { mute = value; }
    void SetTestPurpose(TestPurpose purpose) { testPurpose = purpose; }
    void SetScoreSamplingOperation(ScoreSamplingOperation operation) { scoreSamplingOperation = operation; }
    void SetScoringEquation(Engine::AnimationCurve curve) { scoringEquation = std::move(curve); }
    void SetFilter(FilerType type, float min, float max) {
        filerType = type;
        minValue = min;
        maxValue = max;
    }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// Problem for a `Key` target whose key name is empty.
    [[nodiscard]] static bool RequireKeyName(SettingsCheck& check, TargetType target,
                                             const std::string& keyName, const char* field);

    bool mute = false;
    TestPurpose testPurpose = TestPurpose::ScoreOnly;
    ScoreSamplingOperation scoreSamplingOperation = ScoreSamplingOperation::Multiply;
    Engine::AnimationCurve scoringEquation;
    FilerType filerType = FilerType::Minimum;
    float minValue = 0.0f;
    float maxValue = 0.0f;

    // Run-time: set by the query before each run.
    Engine::Handle<Engine::Transform> querier;
    const EQItem* temporaryItem = nullptr;
    std::shared_ptr<Blackboard> blackboard;

private:
    /// `item`'s weight, with this run's key lookups.
    [[nodiscard]] float Weigh(const EQItem& item);

    /// A key target as this run sees it: the first key named `name` in the blackboard's
    /// enumeration order, read as a world position and as a forward direction.
    struct ResolvedKey {
        const std::string* name = nullptr;
        Engine::Vector3 position;
        Engine::Vector3 forward;
    };
    /// What stays the same within a run (no test moves anything or writes a key), so that it is
    /// looked up once per run instead of once per item: the querier's position and forward and
    /// each key name's target, remembered by the field that holds the name.
    struct RunCache {
        bool querierRead = false;
        Engine::Vector3 querierPosition;
        Engine::Vector3 querierForward;
        std::array<ResolvedKey, 4> keys{};  // a dot test names up to four keys
        std::size_t keyCount = 0;
    };
    [[nodiscard]] ResolvedKey ResolveKey(const std::string& keyName);
    void ReadQuerier();

    std::vector<float> weights;         // run-time: reused, one per item
    std::vector<float> rawScores;       // run-time: reused, one per item
    std::span<const float> lastScores;  // run-time: the buffer the latest run scored with
    RunCache cache;                     // run-time: reset at the start of each run
};

}  // namespace Valmora::Ostrel::EQS

ENGINE_ENUM(Valmora::Ostrel::EQS::TestPurpose, {"ScoreOnly", Valmora::Ostrel::EQS::TestPurpose::ScoreOnly},
            {"FilterOnly", Valmora::Ostrel::EQS::TestPurpose::FilterOnly},
            {"FilterAndScore", Valmora::Ostrel::EQS::TestPurpose::FilterAndScore})
ENGINE_ENUM(Valmora::Ostrel::EQS::FilerType, {"Minimum", Valmora::Ostrel::EQS::FilerType::Minimum},
            {"Maximum", Valmora::Ostrel::EQS::FilerType::Maximum},
            {"Range", Valmora::Ostrel::EQS::FilerType::Range})
ENGINE_ENUM(Valmora::Ostrel::EQS::ScoreSamplingOperation,
            {"AverageScore", Valmora::Ostrel::EQS::ScoreSamplingOperation::AverageScore},
            {"MinScore", Valmora::Ostrel::EQS::ScoreSamplingOperation::MinScore},
            {"MaxScore", Valmora::Ostrel::EQS::ScoreSamplingOperation::MaxScore},
            {"Multiply", Valmora::Ostrel::EQS::ScoreSamplingOperation::Multiply})
ENGINE_ENUM(Valmora::Ostrel::EQS::TargetType, {"Querier", Valmora::Ostrel::EQS::TargetType::Querier},
            {"Item", Valmora::Ostrel::EQS::TargetType::Item}, {"Key", Valmora::Ostrel::EQS::TargetType::Key})
ENGINE_ENUM(Valmora::Ostrel::EQS::Shape, {"Sphere", Valmora::Ostrel::EQS::Shape::Sphere},
            {"Box", Valmora::Ostrel::EQS::Shape::Box})
