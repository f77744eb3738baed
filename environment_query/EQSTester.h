#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Valmora::Ostrel::EQS {

class EnvironmentQuery;
class EQItem;

/// The colour a debugging view gives an item: red for a score of 0 through yellow to green for
/// 1; items rejected by a test are dark grey.
[[nodiscard]] Engine::Color ItemColor(const EQItem& item);

/// Shows the latest run of a query in the game window, for whichever agent ran it last: each
/// item a cross in its score's colour (`ItemColor`), the pick ringed, and with `showScore` a
/// post above each valid item as tall as its score. With `visualizeBounds` the querier is linked
/// to the pick. It runs no query itself and changes nothing in the game; without
/// `environmentQuery` it follows the query of the query task entered last
/// (`RunEQSQueryTask::GetDebuger()`).
///
/// While an agent is picked as the debug agent (`Engine::DebugAgent`: Tab or a right click in the
/// window), it shows that agent's latest run: of its own query, or without one of the first query
/// of the agent's tree. A query is shared by every agent that runs it, so the run shown is the copy
/// the query keeps of the picked agent's runs (`EnvironmentQuery::SetWatchedQuerier`), not whatever
/// agent ran it last. A level without a tester still shows the picked agent's runs: the query layer
/// draws them then (objects whose tree runs queries are debug agents).
class EQSTester final : public Engine::Component {
    ENGINE_OBJECT(EQSTester, Engine::Component)

public:
    EQSTester() = default;
    ~EQSTester() override;

    void LateUpdate() override;

    /// Draws a run's items for this frame, as a tester with these settings does: `picked` indexes
    /// `items` (-1: none), and with `visualizeBounds` a line joins `querier` to the pick.
    static void DrawRun(const std::vector<EQItem>& items, int picked, const Engine::Transform* querier,
                        bool visualizeBounds, bool showScore);
    /// The first query that the tree of `agent`'s runner runs (query tasks and services, in the
    /// tree's order), or null.
    [[nodiscard]] static const EnvironmentQuery* FindAgentQuery(const Engine::GameObject& agent);
    /// Registers objects whose tree runs queries as debug agents, drawn while picked when no
    /// tester is enabled.
    static void RegisterDebugAgentKind();

    void SetEnvironmentQuery(std::shared_ptr<EnvironmentQuery> query) { environmentQuery = std::move(query); }
    void SetShowScore(bool value) { showScore = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<EnvironmentQuery> environmentQuery;
    bool visualizeBounds = true;
    bool showScore = false;
};

}  // namespace Valmora::Ostrel::EQS
