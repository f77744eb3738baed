/*
 * Looks for a perceivable source around an eye point once per physics step and raises the result,
 * null included. Initialize must run first, since it caches the transform and sizes the collider
 * buffer that FindSource fills. FindSource narrows the candidates from a sphere overlap through
 * the source registry and the angle or near distance to a line cast. A successful search leaves
 * its two end points for DrawLineOfSight, while DrawSight works from the transform and the current
 * fields.
 */
#include "perception/AIPerceptionSightConfig.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/core/Field.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/present/DebugDraw.h"
#include "engine/scene/Transform.h"
#include "perception/AIPerception.h"
#include "perception/AIPerceptionSource.h"
#include "perception/AIPerceptionSourceUtility.h"

namespace Valmora::Ostrel::PerceptionSystem {

namespace {

constexpr int kArcSegments = 16;

/// The direction from `eye` to `target` in the horizontal plane, unit length, or zero when the
/// target is (nearly) straight above or below: such a target counts as dead ahead.
[[nodiscard]] Engine::Vector3 HorizontalDirection(const Engine::Vector3& eye, const Engine::Vector3& target) {
    // Dropping y keeps height out of the angle: a target 3 ahead and 4 up yields the same
    // direction as one 3 ahead at eye level.
    return Engine::Vector3::Normalize({target.x - eye.x, 0.0f, target.z - eye.z});
}

/// Draws an arc of `angle` degrees and `radius` around `center`, centred on `direction`.
void DrawArc(const Engine::Vector3& center, const Engine::Vector3& direction, float angle, float radius,
             const Engine::Color& color) {
    // For 90 degrees the step is 5.625, so the points run from -45 to -45 + 16 * 5.625 = 45.
    const float step = angle / kArcSegments;
    Engine::Vector3 previous =
        center + Engine::Quaternion::AngleAxis(-angle * 0.5f, Engine::Vector3::Up()) * direction * radius;
    for (int i = 1; i <= kArcSegments; ++i) {
        const float turn = -angle * 0.5f + step * static_cast<float>(i);
        const Engine::Vector3 next =
            center + Engine::Quaternion::AngleAxis(turn, Engine::Vector3::Up()) * direction * radius;
        Engine::DebugDraw::Line(previous, next, color);
        previous = next;
    }
}

}  // namespace

AIPerceptionSightConfig::~AIPerceptionSightConfig() = default;

void AIPerceptionSightConfig::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("heightOffset", heightOffset);
    visit.Field("fov", fov);
    visit.Field("range", range);
    visit.Field("maxQuery", maxQuery);
    visit.Field("cullingLayer", cullingLayer, Engine::kFieldLayerMask);
    visit.Field("obstacleLayer", obstacleLayer, Engine::kFieldLayerMask);
    Super::VisitFields(visit);
}

void AIPerceptionSightConfig::Initialize(AIPerception& perception) {
    Super::Initialize(perception);
    transform = &perception.GetTransform();
    // The clamp comes before the cast, because a negative maxQuery converted to size_t would
    // request a huge buffer; 0 and -5 both give one slot.
    colliders.assign(static_cast<std::size_t>(std::max(1, maxQuery)), nullptr);
}

Engine::EventToken AIPerceptionSightConfig::SubscribeTargetUpdated(TargetUpdatedCallback callback) {
    return OnTargetUpdated.Subscribe(std::move(callback));
}

void AIPerceptionSightConfig::UnsubscribeTargetUpdated(Engine::EventToken token) {
    OnTargetUpdated.Unsubscribe(token);
}

void AIPerceptionSightConfig::OnFixedUpdate() {
    OnTargetUpdated.Raise(FindSource());
}

Engine::Vector3 AIPerceptionSightConfig::GetEyePosition() const {
    if (!transform) return Engine::Vector3::Zero();
    return transform->GetPosition() + Engine::Vector3::Up() * heightOffset;
}

AIPerceptionSource* AIPerceptionSightConfig::FindSource() {
    // Cleared before the early returns, so that DrawLineOfSight does not show a line from an
    // earlier search.
    lastSeen = false;
    // A config added after its component was created was never initialised: it sees nothing.
    if (!transform) return nullptr;
    const Engine::Vector3 eye = GetEyePosition();
    const float farRange = std::max(range.x, range.y);
    const float nearRange = std::min(range.x, range.y);
    const int count =
        Engine::Physics::OverlapSphereNonAlloc(eye, farRange, std::span(colliders), cullingLayer);
    if (count <= 0) return nullptr;

    const Engine::Vector3 forward = transform->GetForward();
    // Includes cullingLayer so that the cast can hit the target itself; the hit is then compared
    // with the source's object.
    const int lineMask = cullingLayer | obstacleLayer;
    const Engine::GameObject* self = &transform->GetGameObject();
    // The loop stops at count because later slots may still hold pointers from an earlier search.
    for (int i = 0; i < count; ++i) {
        const Engine::Collider* collider = colliders[static_cast<std::size_t>(i)];
        AIPerceptionSource* source = AIPerceptionSourceUtility::GetAIPerceptionSource(collider);
        if (!source || !source->IsObservable() || &source->GetGameObject() == self) continue;

        // The cone and the near circle first: they are arithmetic, the line is a cast.
        const Engine::Vector3 target = collider->GetBounds().center;
        const bool inCone = Engine::Vector3::Angle(forward, HorizontalDirection(eye, target)) <= fov * 0.5f;
        // With fov 90, a target 60 degrees off fails the 45 degree half-angle and passes only
        // within the near range. This distance includes height, unlike the direction used for the
        // angle.
        if (!inCone && Engine::Vector3::Distance(eye, target) > nearRange) continue;

        Engine::RaycastHit hit;
        // A cast that hits nothing also rejects the source: sight is confirmed by hitting its
        // object, not by a free line.
        if (!Engine::Physics::Linecast(eye, target, hit, lineMask)) continue;
        if (hit.GetGameObject() != &source->GetGameObject()) continue;
        lastEye = eye;
        lastTarget = target;
        lastSeen = true;
        return source;
    }
    return nullptr;
}

void AIPerceptionSightConfig::DrawSight(const Engine::Color& color) const {
    if (!transform) return;
    const Engine::Vector3 eye = GetEyePosition();
    Engine::Vector3 ahead = transform->GetForward();
    ahead.y = 0.0f;
    ahead = Engine::Vector3::Normalize(ahead);
    // Flattening leaves zero when the agent faces straight up or down; world forward then gives
    // the arcs a usable direction.
    if (ahead == Engine::Vector3::Zero()) ahead = Engine::Vector3::Forward();
    const float farRange = std::max(range.x, range.y);
    const float nearRange = std::min(range.x, range.y);
    const float cone = std::clamp(fov, 0.0f, 360.0f);
    DrawArc(eye, ahead, cone, farRange, color);
    const Engine::Vector3 up = Engine::Vector3::Up();
    Engine::DebugDraw::Line(eye, eye + Engine::Quaternion::AngleAxis(-cone * 0.5f, up) * ahead * farRange,
                            color);
    Engine::DebugDraw::Line(eye, eye + Engine::Quaternion::AngleAxis(cone * 0.5f, up) * ahead * farRange,
                            color);
    // With fov 90 this arc spans the other 270 degrees, centred behind the agent, so its ends line
    // up with the cone's edges.
    DrawArc(eye, ahead * -1.0f, 360.0f - cone, nearRange, color);
}

void AIPerceptionSightConfig::DrawLineOfSight(const Engine::Color& color) const {
    if (lastSeen) Engine::DebugDraw::Line(lastEye, lastTarget, color);
}

void AIPerceptionSightConfig::OnDrawGizmosSelected() {
    DrawSight(Engine::Color::White());
}

}  // namespace Valmora::Ostrel::PerceptionSystem
