#include "engine/present/DebugAgent.h"

#include <algorithm>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

struct Kind {
    DebugAgent::KindTest test = nullptr;
    DebugAgent::KindDrawer drawer = nullptr;
};

struct PickState {
    std::vector<Kind> kinds;
    Handle<GameObject> picked;
    std::uint32_t version = 0;
    std::vector<GameObject*> agents;  // reused by every pick
    Event<> pickChanged;
};

PickState& State() {
    static PickState state;
    return state;
}

// After the UI pass (900) and before the window draws (1000): the lines join the frame they show.
class DebugAgentSystem final : public EngineSystem {
public:
    [[nodiscard]] int Order() const override { return 950; }
    void AfterLateUpdate(float deltaTime) override {
        (void)deltaTime;
        DebugAgent::Draw();
    }
};

void InstallOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    static DebugAgentSystem system;
    EngineSystems::Add(&system);
    // The systems keep nothing of a scene: a level never opens on the last level's agent.
    SceneManager::SceneUnloaded().Subscribe([](const Scene&) { DebugAgent::Set(nullptr); });
}

}  // namespace

void DebugAgent::AddKind(KindTest test, KindDrawer drawer) {
    InstallOnce();
    auto& kinds = State().kinds;
    const bool known = std::any_of(kinds.begin(), kinds.end(), [&](const Kind& kind) {
        return kind.test == test && kind.drawer == drawer;
    });
    if (!known && test) kinds.push_back(Kind{test, drawer});
}

bool DebugAgent::IsAgent(const GameObject& object) {
    if (!object.IsActiveInHierarchy()) return false;
    const auto& kinds = State().kinds;
    return std::any_of(kinds.begin(), kinds.end(), [&](const Kind& kind) { return kind.test(object); });
}

void DebugAgent::FindAgents(std::vector<GameObject*>& out) {
    out.clear();
    SceneManager::ForEachScene([&out](Scene& scene) {
        for (const auto& object : scene.GetAllObjects()) {
            if (IsAgent(*object)) out.push_back(object.get());
        }
    });
}

GameObject* DebugAgent::Cycle(int step) {
    PickState& state = State();
    FindAgents(state.agents);
    const auto places = static_cast<std::ptrdiff_t>(state.agents.size()) + 1;  // the agents, then none
    const auto found = std::find(state.agents.begin(), state.agents.end(), state.picked.Get());
    const std::ptrdiff_t current = found - state.agents.begin();  // none (or a non-agent): the last place
    const std::ptrdiff_t next = ((current + step) % places + places) % places;
    Set(next < places - 1 ? state.agents[static_cast<std::size_t>(next)] : nullptr);
    return Get();
}

GameObject* DebugAgent::PickNearest(const Vector3& ground, float radius) {
    PickState& state = State();
    FindAgents(state.agents);
    GameObject* nearest = nullptr;
    float best = radius * radius;
    for (GameObject* agent : state.agents) {
        const Vector3 at = agent->GetTransform().GetPosition();
        const float dx = at.x - ground.x;
        const float dz = at.z - ground.z;
        const float distance = dx * dx + dz * dz;
        // Ties go to the earlier object, so one click always picks the same of two stacked agents.
        if (distance <= best && (!nearest || distance < best)) {
            nearest = agent;
            best = distance;
        }
    }
    Set(nearest);
    return nearest;
}

void DebugAgent::Set(GameObject* object) {
    PickState& state = State();
    if (state.picked.Get() == object && (object || state.picked.IsEmpty())) return;
    state.picked = object;
    ++state.version;
    state.pickChanged.Raise();
}

Event<>& DebugAgent::PickChanged() {
    return State().pickChanged;
}

GameObject* DebugAgent::Get() {
    return State().picked.Get();
}

std::uint32_t DebugAgent::GetVersion() {
    return State().version;
}

void DebugAgent::Draw() {
    const PickState& state = State();
    const GameObject* agent = state.picked.Get();
    if (!agent || !agent->IsActiveInHierarchy()) return;
    for (const Kind& kind : state.kinds) {
        if (kind.drawer && kind.test(*agent)) kind.drawer(*agent);
    }
}

}  // namespace Engine
