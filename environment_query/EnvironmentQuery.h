#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "environment_query/EQGenerator.h"
#include "environment_query/EQItem.h"
#include "environment_query/EQTest.h"
#include "environment_query/EQTraceMode.h"

namespace Engine {
class Transform;
}

namespace Valmora::Ostrel {
class Blackboard;
}

namespace Valmora::Ostrel::EQS {

/// Chooses where an agent should go: a generator makes candidate points around the agent (or a
/// fixed centre), an optional trace mode puts them on the ground or the navigation mesh, the
/// tests drop and score them, and one of the best is picked at random.
///
/// A query is an asset shared by every agent that uses it: each run first sets the querier and
/// the blackboard, and runs synchronously, so agents never see each other's settings. The item
/// list is reused from run to run (cleared, its storage kept), so a run allocates nothing once
/// the list has grown to the query's size; a picked item is returned by value and outlives the
/// run.
class EnvironmentQuery final : public Engine::Object {
    ENGINE_OBJECT(EnvironmentQuery, Engine::Object)

public:
    EnvironmentQuery();
    ~EnvironmentQuery() override;

    /// Runs the whole query and returns the chosen item, or none. Items of score s are accepted
    /// when 1 - s <= `sampling`: 0 takes only the best, 1 any item with a score of at least 0.
    [[nodiscard]] std::optional<EQItem> GetRandomlyItemBySampling(float sampling);
    /// Generates, traces, tests and normalises the items (the best valid item scores 1); false
    /// when no item was generated.
    bool PrepareItems();
    /// Replaces `list` by the items of the generator's points (traced when a trace mode is set).
    void GenerateItems(std::vector<EQItem>& list);
    /// Runs every test on `list`, in order.
    void ApplyTests(std::vector<EQItem>& list);

    [[nodiscard]] Engine::Transform* GetQuerier() const;
    void SetQuerier(Engine::Transform* transform);
    [[nodiscard]] const std::shared_ptr<Blackboard>& GetBlackboard() const { return blackboard; }
    void SetBlackboard(std::shared_ptr<Blackboard> value);

    /// The items of the latest run.
    [[nodiscard]] const std::vector<EQItem>& GetItems() const { return items; }
    /// Index in `GetItems()` of the item the latest run picked; -1 when it picked none.
    [[nodiscard]] int GetPickedIndex() const { return pickedIndex; }
    /// Raised with the item list after each successful pick (debugging views).
    [[nodiscard]] Engine::Event<const std::vector<EQItem>&>& OnItemsUpdate() { return onItemsUpdate; }

    /// Every query keeps a copy of the latest run of this querier (the agent a debugging view
    /// watches), so the view can show that agent's run although the query is shared and other
    /// agents run it after it; null watches none. Copying reuses the copy's storage.
    static void SetWatchedQuerier(Engine::Transform* transform);
    /// The latest run of the watched querier: its items and pick (-1: none), or no items when it
    /// has not run this query since it became watched.
    [[nodiscard]] const std::vector<EQItem>& GetWatchedItems() const;
    [[nodiscard]] int GetWatchedPickedIndex() const;

    [[nodiscard]] const std::shared_ptr<EQGenerator>& GetGenerator() const { return generator; }
    void SetGenerator(std::shared_ptr<EQGenerator> value) { generator = std::move(value); }
    [[nodiscard]] const std::shared_ptr<EQTraceMode>& GetTraceMode() const { return traceMode; }
    void SetTraceMode(std::shared_ptr<EQTraceMode> value) { traceMode = std::move(value); }
    [[nodiscard]] const std::vector<std::shared_ptr<EQTest>>& GetTests() const { return tests; }
    void AddTest(std::shared_ptr<EQTest> test) { tests.push_back(std::move(test)); }

    /// False, with the path of the bad value below the query ("tests[1].keyName") and the
    /// problem, when the query has no generator, a part with settings that cannot work, or a
    /// generator that would make more than `EQGenerator::kMaxPoints` points.
    [[nodiscard]] bool Validate(std::string& path, std::string& problem) const;

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::shared_ptr<EQGenerator> generator;
    std::shared_ptr<EQTraceMode> traceMode;
    std::vector<std::shared_ptr<EQTest>> tests;

    // Run-time.
    Engine::Handle<Engine::Transform> querier;
    std::vector<EQItem> items;
    std::shared_ptr<Blackboard> blackboard;
    std::vector<std::uint32_t> candidates;  // indices of the items a pick chooses among, reused
    int pickedIndex = -1;
    Engine::Event<const std::vector<EQItem>&> onItemsUpdate;
    // The watched querier's latest run, and whom it was of (a copy of another querier is stale).
    std::vector<EQItem> watchedItems;
    int watchedPickedIndex = -1;
    Engine::Handle<Engine::Transform> watchedRunQuerier;

    [[nodiscard]] std::optional<EQItem> Pick(float sampling);
    void KeepWatchedRun();
};

}  // namespace Valmora::Ostrel::EQS
