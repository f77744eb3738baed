#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"

namespace Engine {

namespace NavigationDetail {
struct State;
}

/// Owns the navigation mesh, its query object and the crowd of agents. One per world, made on first
/// use and added to the world's frame loop: after every frame's `Update` it moves the agents. It bakes the
/// mesh when a scene with `NavMeshSettings` loads and drops it when that scene unloads.
class NavigationSystem final : public EngineSystem {
public:
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    static NavigationSystem& Get();

    [[nodiscard]] int Order() const override { return 10; }
    [[nodiscard]] const char* DisplayName() const override { return "navigation"; }
    void AfterUpdate(float deltaTime) override;

    /// For the navigation sources only.
    [[nodiscard]] NavigationDetail::State& GetState() { return *state; }

private:
    NavigationSystem();
    friend class World;
    std::unique_ptr<NavigationDetail::State> state;
};

}  // namespace Engine
