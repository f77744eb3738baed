#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"
#include "perception/AIPerceptionConfig.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace Valmora::Ostrel::PerceptionSystem {

/// Sight: every physics step, the first perceivable source within range, in clear line of sight
/// and inside the view cone (or anywhere within the near range) is reported; null when none is.
///
/// The search collects up to `maxQuery` colliders on `cullingLayer` touching a sphere of the far
/// range around the eye, in the physics engine's order, and takes the first that qualifies: a
/// registered, observable source not on the agent's own object, whose bounding-box centre the
/// eye sees (the first thing a line from the eye to it hits, on `cullingLayer` or
/// `obstacleLayer`, is the source's object), and which lies within `fov` / 2 degrees of the
/// agent's forward direction measured in the horizontal plane, or within the near range in
/// any direction. There is no nearest-first sorting. The far limit is the sphere's: a collider
/// that reaches into it counts even when its centre lies beyond.
///
/// Designer fields are plain public fields, read on every step, except `maxQuery`, which sizes
/// the collider buffer once at initialisation.
class AIPerceptionSightConfig final : public AIPerceptionConfig {
    ENGINE_OBJECT(AIPerceptionSightConfig, AIPerceptionConfig)

public:
    AIPerceptionSightConfig() = default;
    ~AIPerceptionSightConfig() override;

    /// Height of the eye above the owner's position, along world up (metres).
    float heightOffset = 1.635f;
    /// Full opening angle of the view cone, degrees in [0, 360].
    float fov = 90.0f;
    /// The larger component is the sight distance, the smaller the distance within which a
    /// target is noticed whatever the angle; their order does not matter.
    Engine::Vector2 range{2.0f, 10.0f};
    /// The most colliders one search considers (at least 1).
    int maxQuery = 10;
    /// Layers on which targets are searched.
    int cullingLayer = Engine::Physics::kAllLayers;
    /// Layers that block the line of sight, in addition to `cullingLayer`.
    int obstacleLayer = Engine::Physics::kAllLayers;

    /// Raised every physics step with the source seen, or null.
    Engine::Event<AIPerceptionSource*> OnTargetUpdated;

    /// Caches the owner's transform and allocates the collider buffer.
    void Initialize(AIPerception& perception) override;
    /// Runs the search and reports its result.
    void OnFixedUpdate() override;
    /// Draws the view cone and the near range in white.
    void OnDrawGizmosSelected() override;

    Engine::EventToken SubscribeTargetUpdated(TargetUpdatedCallback callback) override;
    void UnsubscribeTargetUpdated(Engine::EventToken token) override;

    /// The first visible source, or null (also before initialisation). Allocates nothing.
    [[nodiscard]] AIPerceptionSource* FindSource();

    /// The eye: the owner's world position raised by `heightOffset`.
    [[nodiscard]] Engine::Vector3 GetEyePosition() const;
    /// Draws the view cone (an arc of `fov` at the far range with its two edges) and the near
    /// range (an arc of the rest of the circle behind the eye), 16 segments each, for one frame.
    void DrawSight(const Engine::Color& color) const;
    /// Draws the line from the eye to the point the last search saw, if it saw a source.
    void DrawLineOfSight(const Engine::Color& color) const;

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Engine::Transform* transform = nullptr;    // the owner's; lives as long as this config's owner
    std::vector<Engine::Collider*> colliders;  // reused by every search
    // The last search's line of sight, for the debug view.
    Engine::Vector3 lastEye;
    Engine::Vector3 lastTarget;
    bool lastSeen = false;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
