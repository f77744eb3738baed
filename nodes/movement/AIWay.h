#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "nodes/movement/AIWayPoint.h"

namespace Valmora::Ostrel {

/// A patrol route laid out in a scene: the `AIWayPoint`s on its object and its descendants.
///
/// Every way joins a process-wide registry when it is created, so trees find routes by the
/// name of the way's scene object. The registry is emptied whenever a scene is unloaded; ways
/// are never taken out one by one, and a destroyed way is skipped by `FindWay` until then.
class AIWay final : public Engine::Component {
    ENGINE_OBJECT(AIWay, Engine::Component)

public:
    ~AIWay() override;

    /// The first way, in creation order, whose scene object is named exactly `name` and still
    /// exists; null when there is none.
    [[nodiscard]] static AIWay* FindWay(std::string_view name);
    /// The registry, in creation order; destroyed ways read as none. Valid until the next scene
    /// unload.
    [[nodiscard]] static const std::vector<Engine::Handle<AIWay>>& GetWays();

    /// Index of the point nearest to `position` (squared 3D distance; ties go to the lower
    /// index, so a route starts where a designer would expect). Call only on a way with points.
    [[nodiscard]] int GerNearestPointIndex(const Engine::Vector3& position) const;
    [[nodiscard]] int GetPointCount() const { return static_cast<int>(points.size()); }
    /// The point at `index`, or null when that point has since been destroyed. Throws
    /// `Engine::OutOfRangeError` for an index below 0 or not below the count.
    [[nodiscard]] AIWayPoint* GetPointByIndex(int index) const;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Awake() override;

private:
    // Persisted for tools, but replaced at creation by what the hierarchy holds then.
    std::vector<Engine::Handle<AIWayPoint>> points;
};

}  // namespace Valmora::Ostrel
