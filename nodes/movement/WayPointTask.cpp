/*
 * Picks one route point per run and publishes it through blackboard keys. OnStart resolves the
 * route by name and may set the starting index; each OnUpdate then asks GetIndexBySelectionType
 * for an index and writes the point out. currentIndex carries the walk from one run to the next.
 */
#include "nodes/movement/WayPointTask.h"

#include <cmath>

#include "behaviour_tree/BehaviourRunner.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Nodes {

WayPointTask::~WayPointTask() = default;

void WayPointTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    visit.Field("wayName", wayName);
    visit.Field("selectionType", selectionType);
    visit.Field("startNearestPoint", startNearestPoint);
    visit.Field("lastIndex", lastIndex);
    Super::VisitFields(visit);
}

void WayPointTask::OnStart() {
    Super::OnStart();
    // Looked up here only: a route made later is not seen, which keeps ticks free of name lookups.
    way = Engine::Handle<AIWay>(AIWay::FindWay(wayName));
    const AIWay* route = way.Get();
    BehaviourRunner* owner = GetOwner();
    // GerNearestPointIndex reads point 0 unconditionally, so an empty route must be kept away from
    // it.
    if (startNearestPoint && route && route->GetPointCount() > 0 && owner) {
        currentIndex = route->GerNearestPointIndex(owner->GetTransform().GetPosition());
    }
}

State WayPointTask::OnUpdate() {
    const AIWay* route = way.Get();
    // The count is checked first because GetPointByIndex throws for any index on an empty route.
    if (!route || route->GetPointCount() == 0) return State::Failure;
    // This advances the walk before the point is known to exist, so a destroyed point fails one
    // run and the next run asks for a new index.
    const int index = GetIndexBySelectionType();
    const AIWayPoint* point = route->GetPointByIndex(index);
    if (!point) return State::Failure;

    if (key) {
        if (key->IsA<TransformKey>()) {
            static_cast<TransformKey&>(*key).SetValue(
                Engine::Handle<Engine::Transform>(point->GetTransform()));
        } else if (key->IsA<Vector3Key>()) {
            static_cast<Vector3Key&>(*key).SetValue(point->GetPosition());
        }
    }
    if (lastIndex) lastIndex->SetValue(index);
    return State::Success;
}

int WayPointTask::GetIndexBySelectionType() {
    const int count = way ? way->GetPointCount() : 0;
    switch (selectionType) {
        case SelectionType::Sequential: {
            // currentIndex keeps counting and only the result wraps: starting at 2 on three points
            // gives 2, 0, 1.
            const int index = count > 0 ? currentIndex % count : 0;
            ++currentIndex;
            return index;
        }
        case SelectionType::PingPong: {
            const float t = static_cast<float>(currentIndex);
            ++currentIndex;
            const float last = static_cast<float>(count - 1);
            // One point (or none) has nowhere to bounce; the formula would divide by zero.
            if (last <= 0.0f) return 0;
            const float cycle = 2.0f * last;
            // Folds the counter into one there-and-back cycle, then mirrors it around the last
            // index. With four points last is 3 and cycle is 6: t = 4 gives 3 - |4 - 3| = 2, and t
            // = 6 wraps to 0.
            const float r = Engine::Mathf::Clamp(t - cycle * std::floor(t / cycle), 0.0f, cycle);
            return static_cast<int>(last - std::fabs(r - last));
        }
        case SelectionType::Random:
            // The integer range excludes its upper end, so the draw stays a valid index.
            currentIndex = Engine::Random::Range(0, count);
            return currentIndex;
    }
    // Reached only when selectionType holds a value outside the enumerators; the walk does not
    // advance.
    return currentIndex;
}

}  // namespace Valmora::Ostrel::Nodes
