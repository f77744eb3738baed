#include "engine/present/DebugAgent.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <span>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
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

// The kinds are the program's: the layers above add theirs at registration, and every world's
// picks read them. Added under a lock, read without one: a slot is filled before the count
// that shows it.
struct Kinds {
    static constexpr std::size_t kCapacity = 16;
    std::mutex adding;
    std::array<Kind, kCapacity> list{};
    std::atomic<std::size_t> count{0};

    [[nodiscard]] std::span<const Kind> Read() const {
        return {list.data(), count.load(std::memory_order_acquire)};
    }
};

Kinds& AllKinds() {
    static Kinds kinds;
    return kinds;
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

// A world's pick. Made with the world's first use of the pick, which joins the drawing to the
// frame loop.
struct PickState {
    PickState() {
        EngineSystems::Add(&system);
        // The systems keep nothing of a scene: a level never opens on the last level's agent.
        SceneManager::SceneUnloaded().Subscribe([](const Scene&) { DebugAgent::Set(nullptr); });
    }

    Handle<GameObject> picked;
    std::uint32_t version = 0;
    std::vector<GameObject*> agents;  // reused by every pick
    Event<> pickChanged;
    DebugAgentSystem system;
};

PickState& State() {
    return World::Current().Get<PickState>();
}

}  // namespace

void DebugAgent::AddKind(KindTest test, KindDrawer drawer) {
    if (!test) return;
    Kinds& kinds = AllKinds();
    std::lock_guard lock(kinds.adding);
    for (const Kind& kind : kinds.Read()) {
        if (kind.test == test && kind.drawer == drawer) return;
    }
    const std::size_t count = kinds.count.load(std::memory_order_relaxed);
    ENGINE_ASSERT(count < Kinds::kCapacity, "more debug agent kinds than the table holds");
    if (count == Kinds::kCapacity) return;
    kinds.list[count] = Kind{test, drawer};
    kinds.count.store(count + 1, std::memory_order_release);
}

bool DebugAgent::IsAgent(const GameObject& object) {
    if (!object.IsActiveInHierarchy()) return false;
    const auto kinds = AllKinds().Read();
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
    for (const Kind& kind : AllKinds().Read()) {
        if (kind.drawer && kind.test(*agent)) kind.drawer(*agent);
    }
}

}  // namespace Engine
