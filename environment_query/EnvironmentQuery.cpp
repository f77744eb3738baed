/*
 * Runs a query in one synchronous pass. The generator's points flow through a sink, by way of the
 * trace mode when there is one, into the item list; the tests then judge that list, the scores are
 * divided by the best one, and an item within the threshold is drawn at random. Querier and
 * blackboard have to be set before a run, because they are handed on to the generator and the
 * tests from the query's own fields. A run of the watched querier is also copied, so that later
 * runs by other agents don't overwrite what a debugging view shows.
 */
#include "environment_query/EnvironmentQuery.h"

#include <fmt/format.h>

#include "blackboard/Blackboard.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/present/DebugAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::EQS {

namespace {

/// Appends one new item per point it is given.
class ItemSink final : public EQPointSink {
public:
    explicit ItemSink(std::vector<EQItem>& list) : list(list) {}
    void Add(const Engine::Vector3& point) override { list.emplace_back(point); }

private:
    std::vector<EQItem>& list;
};

/// Passes each generated point through the trace mode into the items.
class TracingSink final : public EQPointSink {
public:
    TracingSink(EQTraceMode& mode, EQPointSink& items) : mode(mode), items(items) {}
    void Add(const Engine::Vector3& point) override { mode.TryTracePosition(point, items); }

private:
    EQTraceMode& mode;
    EQPointSink& items;
};

// Every query of a world keeps a copy of the picked agent's runs, and of nobody's while none is
// picked: from its making, the watched querier follows the world's pick.
struct Watched {
    Watched() {
        (void)Engine::DebugAgent::PickChanged().Subscribe([this] { Follow(); });
        // The subscription only reports later changes, so a pick made before this object existed
        // has to be read here.
        Follow();
    }
    void Follow() {
        const Engine::GameObject* picked = Engine::DebugAgent::Get();
        querier = picked ? &picked->GetTransform() : nullptr;
    }
    Engine::Handle<Engine::Transform> querier;
};

Engine::Handle<Engine::Transform>& WatchedQuerier() {
    return Engine::World::Current().Get<Watched>().querier;
}

}  // namespace

EnvironmentQuery::EnvironmentQuery() = default;

EnvironmentQuery::~EnvironmentQuery() = default;

void EnvironmentQuery::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("generator", generator, Engine::kFieldInline);
    visit.Field("traceMode", traceMode, Engine::kFieldInline);
    visit.Field("tests", tests, Engine::kFieldInline);
    Super::VisitFields(visit);
}

Engine::Transform* EnvironmentQuery::GetQuerier() const {
    return querier.Get();
}

void EnvironmentQuery::SetQuerier(Engine::Transform* transform) {
    querier = transform;
}

void EnvironmentQuery::SetBlackboard(std::shared_ptr<Blackboard> value) {
    blackboard = std::move(value);
}

void EnvironmentQuery::SetWatchedQuerier(Engine::Transform* transform) {
    // This holds until the next change of the world's pick, when `Follow` overwrites it.
    WatchedQuerier() = transform;
}

const std::vector<EQItem>& EnvironmentQuery::GetWatchedItems() const {
    static const std::vector<EQItem> none;
    const Engine::Transform* watched = WatchedQuerier().Get();
    // The copy counts only while the querier it was made for is the watched one. After a switch to
    // another agent, callers get the shared empty list until that agent runs this query.
    return watched && watchedRunQuerier.Get() == watched ? watchedItems : none;
}

int EnvironmentQuery::GetWatchedPickedIndex() const {
    // The index is tied to the list above, so an index from another querier's copy is never paired
    // with an empty list.
    return GetWatchedItems().empty() ? -1 : watchedPickedIndex;
}

void EnvironmentQuery::KeepWatchedRun() {
    const Engine::Transform* watched = WatchedQuerier().Get();
    if (!watched || querier.Get() != watched) return;
    watchedItems.assign(items.begin(), items.end());
    watchedPickedIndex = pickedIndex;
    watchedRunQuerier = querier;
}

std::optional<EQItem> EnvironmentQuery::GetRandomlyItemBySampling(float sampling) {
    std::optional<EQItem> picked = Pick(sampling);
    // Done here and not inside `Pick`, which has several early returns: a run that picked nothing
    // is kept too, with index -1.
    KeepWatchedRun();
    return picked;
}

std::optional<EQItem> EnvironmentQuery::Pick(float sampling) {
    // Reset first, so each early return below leaves "none picked" and not the previous run's
    // index.
    pickedIndex = -1;
    if (!PrepareItems()) return std::nullopt;
    candidates.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const EQItem& item = items[i];
        // With `sampling` 0.2, a score of 0.85 is 0.15 from the best and is accepted, while 0.75
        // is 0.25 away and is not.
        if (item.IsValid() && 1.0f - item.GetScore() <= sampling)
            candidates.push_back(static_cast<std::uint32_t>(i));
    }
    if (candidates.empty()) return std::nullopt;
    onItemsUpdate.Raise(items);
    // The draw is a position in `candidates`, not in `items`: with candidates 2, 5 and 7, drawing
    // position 1 picks item 5. The list is not empty here, so there is something to draw.
    pickedIndex = static_cast<int>(
        candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))]);
    return items[static_cast<std::size_t>(pickedIndex)];
}

bool EnvironmentQuery::PrepareItems() {
    GenerateItems(items);
    if (items.empty()) return false;
    ApplyTests(items);
    // A score only a rounding error above the best so far does not take its place, so after the
    // division it may end up slightly above 1; it still passes every threshold.
    float best = 0.0f;
    for (const EQItem& item : items) {
        // Starting from 0 means that negative scores never become the best.
        if (item.IsValid() && item.GetScore() > best &&
            !Engine::Mathf::Approximately(item.GetScore(), best)) {
            best = item.GetScore();
        }
    }
    // When no valid item scores above 0 the scores stay as they are, which also avoids dividing by
    // zero. Otherwise 0.2, 0.5 and 0.4 become 0.4, 1 and 0.8.
    if (best != 0.0f) {
        for (EQItem& item : items) {
            if (item.IsValid()) item.SetScore(item.GetScore() / best);
        }
    }
    return true;
}

void EnvironmentQuery::GenerateItems(std::vector<EQItem>& list) {
    // Cleared before the generator is looked at, so a query without one yields an empty list and
    // not the last run's items.
    list.clear();
    if (!generator) return;
    generator->SetQuerier(querier.Get());
    ItemSink sink(list);
    if (traceMode) {
        // Both sinks live on this stack frame and refer to `list`, so they are usable only during
        // the `GeneratePoints` call.
        TracingSink tracing(*traceMode, sink);
        generator->GeneratePoints(tracing);
    } else {
        generator->GeneratePoints(sink);
    }
}

void EnvironmentQuery::ApplyTests(std::vector<EQItem>& list) {
    // The order matters: each test works on the validity and scores left by the tests before it.
    for (const auto& test : tests) {
        if (!test) continue;
        test->SetQuerier(querier.Get());
        test->SetBlackboard(blackboard);
        test->Run(list);
    }
}

bool EnvironmentQuery::Validate(std::string& path, std::string& problem) const {
    const auto fail = [&](std::string at, const SettingsCheck& check) {
        // "tests[1]" with the field "keyName" becomes "tests[1].keyName"; a problem with the part
        // as a whole keeps the plain "tests[1]".
        path = check.Field().empty() ? std::move(at) : at + "." + check.Field();
        problem = check.Problem();
        return false;
    };
    SettingsCheck check;
    if (!generator) {
        path = "generator";
        problem = "expected a generator {\"type\": ...}: a query without one finds nothing";
        return false;
    }
    if (!generator->Validate(check)) return fail("generator", check);
    // Written as a negated "at most" so that a NaN estimate is refused as well; `count >
    // kMaxPoints` would let it through.
    if (const double count = generator->EstimatePointCount(); !(count <= EQGenerator::kMaxPoints)) {
        check.Fail("",
                   fmt::format("these settings would make about {:.0f} points; at most {:.0f} are allowed",
                               count, EQGenerator::kMaxPoints));
        return fail("generator", check);
    }
    if (traceMode && !traceMode->Validate(check)) return fail("traceMode", check);
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const std::string at = fmt::format("tests[{}]", i);
        if (!tests[i]) {
            check.Fail("", "expected a test {\"type\": ...}, found null");
            return fail(at, check);
        }
        if (!tests[i]->Validate(check)) return fail(at, check);
    }
    return true;
}

}  // namespace Valmora::Ostrel::EQS
