#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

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
class EQSTester final : public Engine::Component {
    ENGINE_OBJECT(EQSTester, Engine::Component)

public:
    EQSTester() = default;
    ~EQSTester() override;

    void LateUpdate() override;

    void SetEnvironmentQuery(std::shared_ptr<EnvironmentQuery> query) { environmentQuery = std::move(query); }
    void SetShowScore(bool value) { showScore = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::shared_ptr<EnvironmentQuery> environmentQuery;
    bool visualizeBounds = true;
    bool showScore = false;
};

}  // namespace Valmora::Ostrel::EQS
