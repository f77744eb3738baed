#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/EngineSystem.h"

namespace Engine {

namespace Physics2DDetail {
struct WorldState;
}

/// The 2D simulation (owns the library world). One per world, made on first use and added to the
/// world's frame loop;
/// each `FixedStep` places bodies moved by code, applies pending moves, steps, and writes the
/// simulated bodies back to their transforms. It empties itself as components leave.
class PhysicsWorld2D final : public EngineSystem {
public:
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D& Get();

    [[nodiscard]] int Order() const override { return -90; }
    [[nodiscard]] const char* DisplayName() const override { return "physics 2D"; }
    void FixedStep(float fixedDeltaTime) override;

    [[nodiscard]] int GetColliderCount() const;
    [[nodiscard]] int GetBodyCount() const;

    /// For the 2D physics sources only.
    [[nodiscard]] Physics2DDetail::WorldState& State() { return *state; }

private:
    PhysicsWorld2D();
    friend class World;
    std::unique_ptr<Physics2DDetail::WorldState> state;
};

}  // namespace Engine
