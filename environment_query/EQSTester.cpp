/*
 * Draws the stored results of query runs with debug lines, one frame at a time. There are two ways
 * in: LateUpdate of an enabled tester, and DrawAgentRuns, which RegisterDebugAgentKind hands to
 * the debug agent. Both end in DrawRun, and a count of enabled testers kept in the current world
 * stops them from drawing the same agent twice. Queries are found by walking the nodes of the
 * agent's run-time tree.
 */
#include "environment_query/EQSTester.h"

#include <algorithm>
#include <cmath>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/present/DebugAgent.h"
#include "engine/present/DebugDraw.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "environment_query/EnvironmentQuery.h"
#include "environment_query/RunEQSQueryTask.h"
#include "environment_query/RunEQSService.h"

namespace Valmora::Ostrel::EQS {

namespace {

constexpr float kCross = 0.2f;
constexpr float kRing = 0.45f;
constexpr int kRingSegments = 12;

void Cross(const Engine::Vector3& at, const Engine::Color& color) {
    Engine::DebugDraw::Line(at + Engine::Vector3{-kCross, 0.0f, 0.0f},
                            at + Engine::Vector3{kCross, 0.0f, 0.0f}, color);
    Engine::DebugDraw::Line(at + Engine::Vector3{0.0f, 0.0f, -kCross},
                            at + Engine::Vector3{0.0f, 0.0f, kCross}, color);
}

void Ring(const Engine::Vector3& at, const Engine::Color& color) {
    // Twelve chords of 30 degrees each, starting at +z because sine drives x and cosine z. The
    // last one ends at a full turn, which closes the ring.
    for (int i = 0; i < kRingSegments; ++i) {
        const float a0 = Engine::Mathf::kPi * 2.0f * static_cast<float>(i) / kRingSegments;
        const float a1 = Engine::Mathf::kPi * 2.0f * static_cast<float>(i + 1) / kRingSegments;
        Engine::DebugDraw::Line(at + Engine::Vector3{kRing * std::sin(a0), 0.0f, kRing * std::cos(a0)},
                                at + Engine::Vector3{kRing * std::sin(a1), 0.0f, kRing * std::cos(a1)},
                                color);
    }
}

// Testers enabled now in the current world: with one, the testers draw the picked agent, so the
// layer's own drawing stands down.
struct EnabledTesters {
    int count = 0;
};

// Returns a reference so that OnEnable and OnDisable change the count held by the world itself.
// The world current at the time of the call decides which count that is.
int& EnabledTesterCount() {
    return Engine::World::Current().Get<EnabledTesters>().count;
}

// Tries the two node types that carry a query; another type, or a node with no query set, gives
// null. The raw pointer does not keep the query alive, so use it at once and do not store it.
const EnvironmentQuery* QueryOfNode(const Node& node) {
    if (const auto* task = dynamic_cast<const RunEQSQueryTask*>(&node))
        return task->GetEnvironmentQuery().get();
    if (const auto* service = dynamic_cast<const RunEQSService*>(&node))
        return service->GetEnvironmentQuery().get();
    return nullptr;
}

bool RunsQueries(const Engine::GameObject& object) {
    return EQSTester::FindAgentQuery(object) != nullptr;
}

// The picked agent's latest run of `query`, from the copy the query keeps of it.
void DrawWatchedRun(const EnvironmentQuery& query, const Engine::GameObject& agent, bool visualizeBounds,
                    bool showScore) {
    EQSTester::DrawRun(query.GetWatchedItems(), query.GetWatchedPickedIndex(), &agent.GetTransform(),
                       visualizeBounds, showScore);
}

// The tree's queries in its order; a query run by several of its nodes is drawn once.
// The run-time tree: its nodes are the ones that run, and code may have set their queries.
BehaviourTree* TreeOf(const Engine::GameObject& agent) {
    // An agent without a runner, or whose runner has no tree, gives null, which both callers
    // check.
    auto* runner = agent.GetComponent<BehaviourRunner>();
    return runner ? runner->GetBehaviourTree().get() : nullptr;
}

void DrawAgentRuns(const Engine::GameObject& agent) {
    if (EnabledTesterCount() > 0) return;
    const BehaviourTree* tree = TreeOf(agent);
    if (!tree) return;
    const EnvironmentQuery* drawn = nullptr;
    for (const auto& node : tree->GetNodes()) {
        const EnvironmentQuery* query = node ? QueryOfNode(*node) : nullptr;
        if (!query || query == drawn) continue;
        // No tester is enabled to take settings from, so the line to the querier is on and the
        // score posts are off.
        DrawWatchedRun(*query, agent, true, false);
        drawn = query;
    }
}

}  // namespace

Engine::Color ItemColor(const EQItem& item) {
    if (!item.IsValid()) return Engine::Color{0.31f, 0.31f, 0.35f, 1.0f};
    // Clamped for the colour only; the item keeps its score. Red stays full up to 0.5 and green
    // from 0.5 on: 0.25 gives red 1 and green 0.5, 0.5 gives both 1, and 0.75 gives red 0.5 and
    // green 1.
    const float t = std::clamp(item.GetScore(), 0.0f, 1.0f);
    return Engine::Color{std::min(1.0f, 2.0f - 2.0f * t), std::min(1.0f, 2.0f * t), 0.19f, 1.0f};
}

EQSTester::~EQSTester() = default;

void EQSTester::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("environmentQuery", environmentQuery);
    visit.Field("visualizeBounds", visualizeBounds);
    visit.Field("showScore", showScore);
    Super::VisitFields(visit);
}

// Each call must be matched by one OnDisable in the same world. A count left above 0 would keep
// DrawAgentRuns from drawing there.
void EQSTester::OnEnable() {
    ++EnabledTesterCount();
}

void EQSTester::OnDisable() {
    --EnabledTesterCount();
}

void EQSTester::RegisterDebugAgentKind() {
    Engine::DebugAgent::AddKind(&RunsQueries, &DrawAgentRuns);
}

const EnvironmentQuery* EQSTester::FindAgentQuery(const Engine::GameObject& agent) {
    const BehaviourTree* tree = TreeOf(agent);
    if (!tree) return nullptr;
    for (const auto& node : tree->GetNodes()) {
        // The list may hold null nodes, and a node whose query is unset is passed over, so the
        // search goes on to the next one that has a query.
        if (const EnvironmentQuery* query = node ? QueryOfNode(*node) : nullptr) return query;
    }
    return nullptr;
}

void EQSTester::LateUpdate() {
    const EnvironmentQuery* query = environmentQuery.get();
    if (const Engine::GameObject* picked = Engine::DebugAgent::Get()) {
        if (!query) query = FindAgentQuery(*picked);
        if (query) DrawWatchedRun(*query, *picked, visualizeBounds, showScore);
        // Returns even when no query was found, so the fallback below cannot show some other
        // agent's run while one is picked.
        return;
    }
    if (!query) {
        const RunEQSQueryTask* task = RunEQSQueryTask::GetDebuger();
        // With no task entered yet this stays null and nothing is drawn this frame.
        query = task ? task->GetEnvironmentQuery().get() : nullptr;
    }
    if (query)
        DrawRun(query->GetItems(), query->GetPickedIndex(), query->GetQuerier(), visualizeBounds, showScore);
}

void EQSTester::DrawRun(const std::vector<EQItem>& items, int picked, const Engine::Transform* querier,
                        bool visualizeBounds, bool showScore) {
    for (const EQItem& item : items) {
        Cross(item.GetPosition(), ItemColor(item));
        if (showScore && item.IsValid()) {
            // A negative score gets a post of no height instead of one pointing down. A score
            // above 1 still makes a taller post, though its colour stops at green.
            Engine::DebugDraw::Ray(item.GetPosition(),
                                   Engine::Vector3::Up() * std::max(item.GetScore(), 0.0f), ItemColor(item));
        }
    }
    // The pick and the items arrive separately, so the index is checked against this list. With no
    // pick the crosses are already drawn and only the ring and line are left out.
    if (picked < 0 || static_cast<std::size_t>(picked) >= items.size()) return;
    const Engine::Vector3 pick = items[static_cast<std::size_t>(picked)].GetPosition();
    Ring(pick, Engine::Color::White());
    if (visualizeBounds && querier)
        Engine::DebugDraw::Line(querier->GetPosition(), pick, Engine::Color::Cyan());
}

}  // namespace Valmora::Ostrel::EQS
