#include "environment_query/EQTest.h"

#include <algorithm>
#include <cfloat>

#include "blackboard/Blackboard.h"
#include "blackboard/KeyUtilities.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::EQS {

EQTest::EQTest() : scoringEquation(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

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

bool EQTest::RequireKeyName(SettingsCheck& check, TargetType target, const std::string& keyName, const char* field) {
    return target != TargetType::Key || !keyName.empty() ||
           check.Fail(field, "expected the name of a blackboard key for the Key target (without one the test "
                             "would measure from the world origin)");
}

Engine::Transform* EQTest::GetQuerier() const { return querier.Get(); }

void EQTest::SetQuerier(Engine::Transform* transform) { querier = transform; }

void EQTest::SetBlackboard(std::shared_ptr<Blackboard> value) { blackboard = std::move(value); }

float EQTest::WeighItem(const EQItem& item) {
    // Outside a run the key names or the blackboard may have changed since the last lookup.
    foundKeys.fill(FoundKey{});
    return Weigh(item);
}

float EQTest::Weigh(const EQItem& item) {
    temporaryItem = &item;
    const float weight = CalculateWeight(item);
    temporaryItem = nullptr;
    return weight;
}

void EQTest::Run(std::vector<EQItem>& items) {
    if (mute) return;
    lastScores = {};
    foundKeys.fill(FoundKey{});
    const bool scoring = (static_cast<std::int32_t>(testPurpose) & 1) != 0;
    const bool filtering = (static_cast<std::int32_t>(testPurpose) & 2) != 0;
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
    if (scoring) ComputeScores(items, weights);
}

bool EQTest::FilterByWeight(float weight) const {
    // Comparisons with a weight that is not a number are false, so it fails every filter.
    switch (filerType) {
        case FilerType::Minimum: return weight > minValue;
        case FilerType::Maximum: return weight <= maxValue;
        case FilerType::Range: return minValue <= weight && weight <= maxValue;
    }
    return false;
}

std::span<const float> EQTest::CalculateRawScores(std::span<const float> values) {
    // Invalid items weigh 0 and count towards the span: a filter that dropped the near items
    // still stretches the scale down to 0.
    float lowest = FLT_MAX;
    float highest = -FLT_MAX;
    for (const float w : values) {
        if (w < lowest) lowest = w;
        if (w > highest) highest = w;
    }
    if (Engine::Mathf::Approximately(lowest, highest)) return values;
    rawScores.assign(values.size(), 0.0f);
    if (!(lowest < highest)) return rawScores;
    const float span = highest - lowest;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float t = std::clamp((values[i] - lowest) / span, 0.0f, 1.0f);
        rawScores[i] = std::clamp(scoringEquation.Evaluate(t), 0.0f, 1.0f);
    }
    return rawScores;
}

void EQTest::ComputeScores(std::vector<EQItem>& items, std::span<const float> values) {
    const std::span<const float> raw = CalculateRawScores(values);
    lastScores = raw;
    for (std::size_t i = 0; i < items.size() && i < raw.size(); ++i) {
        EQItem& item = items[i];
        const float s = item.GetScore();
        const float r = raw[i];
        switch (scoreSamplingOperation) {
            case ScoreSamplingOperation::AverageScore: item.SetScore((s + r) * 0.5f); break;
            case ScoreSamplingOperation::MinScore: item.SetScore(std::min(s, r)); break;
            case ScoreSamplingOperation::MaxScore: item.SetScore(std::max(s, r)); break;
            case ScoreSamplingOperation::Multiply: item.SetScore(s * r); break;
            default: item.SetScore(0.0f); break;
        }
    }
}

const Key* EQTest::FindKey(const std::string& keyName) {
    if (keyName.empty() || !blackboard) return nullptr;
    for (FoundKey& found : foundKeys) {
        if (found.name == &keyName) return found.key;
        if (found.name) continue;
        std::shared_ptr<Key> key;
        found.name = &keyName;
        found.key = blackboard->TryFindKey(keyName, key) ? key.get() : nullptr;
        return found.key;
    }
    std::shared_ptr<Key> key;
    return blackboard->TryFindKey(keyName, key) ? key.get() : nullptr;
}

Engine::Vector3 EQTest::GetPositionByTarget(TargetType targetType, const std::string& keyName) {
    switch (targetType) {
        case TargetType::Querier: {
            const Engine::Transform* transform = querier.Get();
            return transform ? transform->GetPosition() : Engine::Vector3::Zero();
        }
        case TargetType::Item: return temporaryItem ? temporaryItem->GetPosition() : Engine::Vector3::Zero();
        case TargetType::Key: {
            Engine::Vector3 position;
            if (const Key* key = FindKey(keyName); key && KeyUtilities::TryGetPosition(key, position)) return position;
            return Engine::Vector3::Zero();
        }
    }
    return Engine::Vector3::Zero();
}

Engine::Vector3 EQTest::GetForwardByKey(const std::string& keyName) {
    Engine::Transform* transform = nullptr;
    if (const Key* key = FindKey(keyName); key && KeyUtilities::TryGetTransform(key, transform) && transform) {
        return transform->GetForward();
    }
    return Engine::Vector3::Zero();
}

}  // namespace Valmora::Ostrel::EQS
