/*
 * Runs one test over a query's items: weighs each valid item, rejects those whose weight fails the
 * filter, and blends the scaled weights into the scores. Subclasses supply CalculateWeight, which
 * Weigh calls after noting the item, so that GetPositionByTarget can answer for it. The querier
 * and the keys are read through a cache that Run and WeighItem clear first, so the querier and
 * blackboard must be set before either. Scoring waits until the whole list is weighed, because it
 * needs the lowest and highest weight.
 */
#include "environment_query/EQTest.h"

#include <algorithm>
#include <cfloat>

#include "blackboard/Blackboard.h"
#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::EQS {

// One shared line, built on first use. New tests start with it, and CalculateRawScores compares
// against it to skip evaluating the curve.
const Engine::AnimationCurve& EQTest::DefaultScoringEquation() {
    static const Engine::AnimationCurve line = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return line;
}

EQTest::EQTest() : scoringEquation(DefaultScoringEquation()) {}

EQTest::~EQTest() = default;

void EQTest::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("mute", mute);
    visit.Field("testPurpose", testPurpose);
    visit.Field("scoreSamplingOperation", scoreSamplingOperation);
    visit.Field("scoringEquation", scoringEquation);
    visit.Field("filerType", filerType);
    visit.Field("minValue", minValue);
    visit.Field("maxValue", maxValue);
    Super::VisitFields(visit);
}

bool EQTest::Validate(SettingsCheck& check) const {
    return check.Finite(minValue, "minValue") && check.Finite(maxValue, "maxValue");
}

bool EQTest::RequireKeyName(SettingsCheck& check, TargetType target, const std::string& keyName,
                            const char* field) {
    return target != TargetType::Key || !keyName.empty() ||
           check.Fail(field,
                      "expected the name of a blackboard key for the Key target (without one the test "
                      "would measure from the world origin)");
}

Engine::Transform* EQTest::GetQuerier() const {
    return querier.Get();
}

// Leaves the cache alone, since Run and WeighItem both clear it before they weigh anything.
void EQTest::SetQuerier(Engine::Transform* transform) {
    querier = transform;
}

void EQTest::SetBlackboard(std::shared_ptr<Blackboard> value) {
    blackboard = std::move(value);
}

float EQTest::WeighItem(const EQItem& item) {
    // Outside a run the querier, the key names or the blackboard may have changed since.
    cache = RunCache{};
    return Weigh(item);
}

float EQTest::Weigh(const EQItem& item) {
    // Set only for the length of the call, because it points at the caller's item. Outside it, the
    // Item target resolves to the world origin.
    temporaryItem = &item;
    const float weight = CalculateWeight(item);
    temporaryItem = nullptr;
    return weight;
}

void EQTest::Run(std::vector<EQItem>& items) {
    if (mute) return;
    // This may still view the weights of the last run, and the assign below can move that storage,
    // so it is cleared first.
    lastScores = {};
    cache = RunCache{};
    // The purpose is read as two bits: 1 scores, 2 filters, and 3 does both.
    const bool scoring = (static_cast<std::int32_t>(testPurpose) & 1) != 0;
    const bool filtering = (static_cast<std::int32_t>(testPurpose) & 2) != 0;
    // One slot per item, so that weights and items share an index. Items skipped below keep the 0.
    weights.assign(items.size(), 0.0f);
    const std::string_view name = GetType().Name();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EQItem& item = items[i];
        if (!item.IsValid()) continue;
        // Kept for filtering tests too, so debugging views can show why an item was dropped.
        const float weight = Weigh(item);
        weights[i] = weight;
        if (filtering) item.IsValid(FilterByWeight(weight), name);
    }
    // An item rejected in the loop above still brings its real weight to the scaling, while one
    // that was already invalid brings 0.
    if (scoring) ComputeScores(items, weights);
}

// Minimum leaves out its bound, while Maximum and Range include theirs: with limits 2 and 5, a
// weight of 2 fails Minimum but passes Range, and 5 passes all three.
bool EQTest::FilterByWeight(float weight) const {
    // Comparisons with a weight that is not a number are false, so it fails every filter.
    switch (filerType) {
        case FilerType::Minimum:
            return weight > minValue;
        case FilerType::Maximum:
            return weight <= maxValue;
        case FilerType::Range:
            return minValue <= weight && weight <= maxValue;
    }
    return false;
}

// Scales the weights to 0..1 and bends them by the scoring curve. The result views either the
// given values or the rawScores member, so it lasts only until the next run changes them.
std::span<const float> EQTest::CalculateRawScores(std::span<const float> values) {
    // Invalid items weigh 0 and count towards the span: a filter that dropped the near items
    // still stretches the scale down to 0.
    float lowest = FLT_MAX;
    float highest = -FLT_MAX;
    for (const float w : values) {
        if (w < lowest) lowest = w;
        if (w > highest) highest = w;
    }
    // With next to no span there is nothing to divide by, so the weights go back as they are, with
    // neither scaling nor curve.
    if (Engine::Mathf::Approximately(lowest, highest)) return values;
    rawScores.assign(values.size(), 0.0f);
    // Reached by an empty list, or when no weight is a number: neither bound has moved, so every
    // score is 0.
    if (!(lowest < highest)) return rawScores;
    const float scale = 1.0f / (highest - lowest);
    // The default curve is the straight line through (0, 0) and (1, 1): t itself, without
    // evaluating it for every item.
    const bool identity = scoringEquation == DefaultScoringEquation();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Weights 2, 4 and 10 have a scale of 1/8 and become 0, 0.25 and 1.
        const float t = std::clamp((values[i] - lowest) * scale, 0.0f, 1.0f);
        rawScores[i] = identity ? t : std::clamp(scoringEquation.Evaluate(t), 0.0f, 1.0f);
    }
    return rawScores;
}

// Blends each raw score into the score left by the tests before it. Invalid items are blended too,
// so their score alone does not tell that they were rejected.
void EQTest::ComputeScores(std::vector<EQItem>& items, std::span<const float> values) {
    const std::span<const float> raw = CalculateRawScores(values);
    lastScores = raw;
    for (std::size_t i = 0; i < items.size() && i < raw.size(); ++i) {
        EQItem& item = items[i];
        const float s = item.GetScore();
        const float r = raw[i];
        switch (scoreSamplingOperation) {
            case ScoreSamplingOperation::AverageScore:
                // This averages with the running score, so the order of tests matters: from 1, raw
                // scores 0 then 1 end at 0.75, but 1 then 0 end at 0.5.
                item.SetScore((s + r) * 0.5f);
                break;
            case ScoreSamplingOperation::MinScore:
                item.SetScore(std::min(s, r));
                break;
            case ScoreSamplingOperation::MaxScore:
                item.SetScore(std::max(s, r));
                break;
            case ScoreSamplingOperation::Multiply:
                item.SetScore(s * r);
                break;
            default:
                item.SetScore(0.0f);
                break;
        }
    }
}

// Reads position and forward together, so both come from the same moment of a run. Without a
// querier both are zero, and the flag is set all the same so the lookup is not repeated.
void EQTest::ReadQuerier() {
    cache.querierRead = true;
    const Engine::Transform* transform = querier.Get();
    cache.querierPosition = transform ? transform->GetPosition() : Engine::Vector3::Zero();
    cache.querierForward = transform ? transform->GetForward() : Engine::Vector3::Zero();
}

Engine::Vector3 EQTest::GetQuerierPosition() {
    if (!cache.querierRead) ReadQuerier();
    return cache.querierPosition;
}

Engine::Vector3 EQTest::GetQuerierForward() {
    if (!cache.querierRead) ReadQuerier();
    return cache.querierForward;
}

EQTest::ResolvedKey EQTest::ResolveKey(const std::string& keyName) {
    for (std::size_t i = 0; i < cache.keyCount; ++i) {
        // Compares the address of the name, not its text, which saves a string comparison per
        // item. Callers must therefore pass the same string object throughout a run and not change
        // or destroy it meanwhile.
        if (cache.keys[i].name == &keyName) return cache.keys[i];
    }
    ResolvedKey resolved{&keyName, Engine::Vector3::Zero(), Engine::Vector3::Zero()};
    std::shared_ptr<Key> key;
    if (!keyName.empty() && blackboard && blackboard->TryFindKey(keyName, key)) {
        if (!KeyUtilities::TryGetPosition(key.get(), resolved.position))
            resolved.position = Engine::Vector3::Zero();
        Engine::Transform* transform = nullptr;
        // A key that yields no transform leaves the forward at zero, even if its position was
        // found.
        if (KeyUtilities::TryGetTransform(key.get(), transform) && transform)
            resolved.forward = transform->GetForward();
    }
    // Once the cache is full, further keys are looked up again on each call: slower, but with no
    // entry pushed out.
    if (cache.keyCount < cache.keys.size()) cache.keys[cache.keyCount++] = resolved;
    return resolved;
}

Engine::Vector3 EQTest::GetPositionByTarget(TargetType targetType, const std::string& keyName) {
    switch (targetType) {
        case TargetType::Querier:
            return GetQuerierPosition();
        case TargetType::Item:
            return temporaryItem ? temporaryItem->GetPosition() : Engine::Vector3::Zero();
        case TargetType::Key:
            return ResolveKey(keyName).position;
    }
    return Engine::Vector3::Zero();
}

Engine::Vector3 EQTest::GetForwardByKey(const std::string& keyName) {
    return ResolveKey(keyName).forward;
}

}  // namespace Valmora::Ostrel::EQS
