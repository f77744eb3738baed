#include "nodes/movement/AIWay.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Valmora::Ostrel {

namespace {

// The current world's routes. Subscribed when made and never dropped: the registry outlives
// every scene of its world.
struct Registry {
    Registry() {
        (void)Engine::SceneManager::SceneUnloaded().Subscribe([this](const Engine::Scene&) {
            // Swapped out rather than cleared, so the storage goes too.
            std::vector<Engine::Handle<AIWay>>().swap(ways);
        });
    }
    std::vector<Engine::Handle<AIWay>> ways;
};

Registry& Ways() {
    return Engine::World::Current().Get<Registry>();
}

}  // namespace

AIWay::~AIWay() = default;

void AIWay::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("points", points);
    Super::VisitFields(visit);
}

void AIWay::Awake() {
    Super::Awake();
    Ways().ways.emplace_back(this);
    // Depth first, a parent before its children: the order designers see in the hierarchy.
    std::vector<AIWayPoint*> found;
    GetGameObject().GetComponentsInChildren(found);
    points.assign(found.begin(), found.end());
}

AIWay* AIWay::FindWay(std::string_view name) {
    for (const Engine::Handle<AIWay>& way : Ways().ways) {
        AIWay* live = way.Get();
        if (live && live->GetGameObject().GetName() == name) return live;
    }
    return nullptr;
}

const std::vector<Engine::Handle<AIWay>>& AIWay::GetWays() {
    return Ways().ways;
}

int AIWay::GerNearestPointIndex(const Engine::Vector3& position) const {
    // A destroyed point is never the nearest, but keeps its index so the others keep theirs.
    auto squaredDistance = [&](int index) {
        const AIWayPoint* point = points[static_cast<std::size_t>(index)].Get();
        return point ? (point->GetPosition() - position).SqrMagnitude() : Engine::Mathf::kInfinity;
    };
    int nearest = 0;
    float best = squaredDistance(0);
    for (int i = 1; i < GetPointCount(); ++i) {
        const float distance = squaredDistance(i);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

AIWayPoint* AIWay::GetPointByIndex(int index) const {
    if (index < 0 || index >= GetPointCount()) {
        throw Engine::OutOfRangeError("Way point index " + std::to_string(index) + " is outside [0, " +
                                      std::to_string(GetPointCount()) + ").");
    }
    return points[static_cast<std::size_t>(index)].Get();
}

}  // namespace Valmora::Ostrel
