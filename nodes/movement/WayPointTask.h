#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "blackboard/Keys.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "nodes/movement/AIWay.h"

namespace Valmora::Ostrel::Nodes {

/// Chooses the next point of the patrol route `wayName` and writes it into `key` (the point's
/// transform into a transform key, its position into a `Vector3Key`), and its index into
/// `lastIndex`; succeeds with one point per run. It moves nothing: a move task follows it.
///
/// The route is looked up once, when the runner starts its tree; with `startNearestPoint` the
/// walk begins at the point nearest the owner then. Fails when no such route existed at that
/// moment, the route has no points, or the chosen point has been destroyed.
class WayPointTask final : public TaskNode {
    ENGINE_OBJECT(WayPointTask, TaskNode)

public:
    /// How the next point is chosen.
    enum class SelectionType : std::int32_t {
        Sequential = 0,  ///< 0, 1, …, n−1, 0, 1, …
        PingPong = 1,    ///< 0, 1, …, n−1, n−2, …, 1, 0, 1, … (the ends are not repeated)
        Random = 2,      ///< uniformly random; the same point may come twice in a row
    };

    WayPointTask() = default;
    ~WayPointTask() override;

    /// The index of the next point by `selectionType`, advancing the walk. Needs a route with
    /// points.
    [[nodiscard]] int GetIndexBySelectionType();

    void SetKey(std::shared_ptr<Key> value) { key = std::move(value); }
    void SetWayName(std::string value) { wayName = std::move(value); }
    void SetSelectionType(SelectionType value) { selectionType = value; }
    void SetStartNearestPoint(bool value) { startNearestPoint = value; }
    void SetLastIndex(std::shared_ptr<IntKey> value) { lastIndex = std::move(value); }

    void OnStart() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<Key> key;  // a transform key or a Vector3Key
    std::string wayName;
    SelectionType selectionType = SelectionType::Sequential;
    bool startNearestPoint = true;
    std::shared_ptr<IntKey> lastIndex;  // optional
    // Run-time only.
    Engine::Handle<AIWay> way;
    int currentIndex = 0;
};

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::WayPointTask::SelectionType,
            {"Sequential", Valmora::Ostrel::Nodes::WayPointTask::SelectionType::Sequential},
            {"PingPong", Valmora::Ostrel::Nodes::WayPointTask::SelectionType::PingPong},
            {"Random", Valmora::Ostrel::Nodes::WayPointTask::SelectionType::Random})
