#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector3.h"

namespace Engine {

class CharacterController;
class Collider;
class Rigidbody;

namespace PhysicsDetail {
struct WorldState;
}

/// The 3D simulation: owns the physics library's world and the record of every collider and
/// body in play. One per world, made on first use and added to the world's frame loop; it empties
/// itself as the components leave (a scene unload leaves nothing behind).
///
/// Each `FixedStep`: colliders and bodies whose transforms were moved by code are placed anew,
/// pending `MovePosition` / `MoveRotation` apply, the world advances one step, simulated bodies
/// write their placement back to their transforms, and trigger contacts that began or ended are
/// reported to the components of both objects.
class PhysicsWorld final : public EngineSystem {
public:
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current world's simulation (made and added to its frame loop on first call).
    static PhysicsWorld& Get();

    /// Physics steps run before navigation and animation.
    [[nodiscard]] int Order() const override { return -100; }
    [[nodiscard]] const char* DisplayName() const override { return "physics"; }
    void FixedStep(float fixedDeltaTime) override;

    /// Counts, for tests and tools.
    [[nodiscard]] int GetColliderCount() const;
    [[nodiscard]] int GetBodyCount() const;
    /// Trigger pairs touching after the last step.
    [[nodiscard]] int GetTriggerPairCount() const;
    /// Physics steps run since start-up.
    [[nodiscard]] std::uint64_t GetStepCount() const;

    /// The library world and records; for the physics sources only.
    [[nodiscard]] PhysicsDetail::WorldState& State() { return *state; }

private:
    PhysicsWorld();
    friend class World;
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    /// Drops a record without reporting anything (a component destroyed without being disabled).
    void Forget(Collider& collider);
    /// Who removes a body: its disable or destroy hook, or its destructor.
    enum class BodyRemoval : std::uint8_t { ComponentWhole, InDestructor };
    /// The one way a body leaves the world.
    void RemoveBody(Rigidbody& body, BodyRemoval removal);

    std::unique_ptr<PhysicsDetail::WorldState> state;
};

}  // namespace Engine
