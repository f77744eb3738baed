/*
 * Moves a capsule through the Bullet world by sweeps instead of forces. Move first pushes the
 * capsule out of overlaps, then sweeps along the displacement and slides what is left along the
 * surfaces it hits, and finally writes the outcome to both the transform and the collision object.
 * The same filter decides what blocks in the overlap test and in the sweeps. SimpleMove builds on
 * Move by adding gravity, and keeps its fall speed from call to call.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Gap kept between the capsule and what it slides along, so the next sweep does not start in
// contact (a sweep that starts touching can report a hit at distance zero and stall).
constexpr float kContactOffset = 0.01f;
// Sweeps per move; displacement still left after the last one is dropped.
constexpr int kMaxSlides = 4;
// Pushes per move; a deeper tangle is worked off over later moves.
constexpr int kMaxDepenetration = 4;

// What a controller collides with: solid colliders outside its own hierarchy on layers that
// collide with its layer.
struct ControllerFilter {
    const WorldState* state;
    const Transform* self;
    int layer;

    [[nodiscard]] bool Blocks(const ColliderRecord* record) const {
        if (!record || record->trigger || record->collider->isTrigger) return false;
        const Transform& t = record->collider->GetTransform();
        if (t.IsChildOf(*self)) return false;
        return state->LayersCollide(layer, record->collider->GetGameObject().GetLayer());
    }
    // A coarse test made before the shapes are compared. A body can carry several colliders, so
    // here it only needs to have some solid one; which collider was really touched is judged by
    // Blocks when a result comes in.
    [[nodiscard]] bool MayBlock(const btCollisionObject* object) const {
        if (object->getUserIndex() == kKindCollider) {
            return Blocks(static_cast<const ColliderRecord*>(object->getUserPointer()));
        }
        if (object->getUserIndex() == kKindBody) {
            return !static_cast<const BodyRecord*>(object->getUserPointer())->solids.empty();
        }
        return false;
    }
};

struct ControllerSweep final : btCollisionWorld::ConvexResultCallback {
    ControllerFilter filter;
    const btCollisionObject* own = nullptr;
    btVector3 normal{0, 0, 0};
    bool hit = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != own && filter.MayBlock(object);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 stands for
        // no child information.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // Returning the fraction unchanged ignores this hit, so a trigger or filtered collider
        // does not hide a solid one behind it.
        if (!filter.Blocks(filter.state->ColliderOf(result.m_hitCollisionObject, child)))
            return m_closestHitFraction;
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit = true;
        return m_closestHitFraction;
    }
};

// Keeps only the deepest overlap and the push that resolves it. Move applies that push and tests
// again, since leaving one collider may press the capsule into another.
struct ControllerContacts final : btCollisionWorld::ContactResultCallback {
    ControllerFilter filter;
    const btCollisionObject* own = nullptr;
    btVector3 push{0, 0, 0};
    float deepest = 0.0f;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != own && filter.MayBlock(object);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const float distance = point.getDistance();
        if (distance >= 0.0f) return 0;
        // Bullet may report the pair in either order, and the child index and the normal's
        // direction both depend on which side is the capsule.
        const bool ownIsFirst = w0->getCollisionObject() == own;
        const btCollisionObjectWrapper* other = ownIsFirst ? w1 : w0;
        int child = ownIsFirst ? index1 : index0;
        if (child < 0) child = other->m_index;
        if (!filter.Blocks(filter.state->ColliderOf(other->getCollisionObject(), child))) return 0;
        // The normal points from the second object to the first.
        const btVector3 outward = ownIsFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        if (-distance > deepest) {
            deepest = -distance;
            // Pushes slightly beyond the surface: a depth of 0.03 gives 0.035, so the next test
            // does not find the same contact again.
            push = outward * (-distance + kContactOffset * 0.5f);
        }
        return 0;
    }
};

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& displacement) {
    // The sweeps are physics work, whichever script moves the character.
    FrameProfile::Scope scope(&GetType(), GetType().Name());
    Transform& t = GetTransform();
    const Vector3 start = t.GetPosition();
    const float dt = Time::GetDeltaTime();
    ColliderRecord* record = GetRecord();
    unsigned flags = kCollisionNone;
    if (!record || !record->object || !record->shape) {
        // Not in the world: nothing to collide with.
        t.SetPosition(start + displacement);
        velocity = dt > 0.0f ? displacement / dt : Vector3::Zero();
        collisionFlags = kCollisionNone;
        return collisionFlags;
    }
    WorldState& state = PhysicsWorld::Get().State();
    state.SyncIfNeeded();
    btCollisionObject& own = *record->object;
    // The sweeps start from the collision object's pose, so a transform changed since the last
    // recorded version must be carried over before that pose is read.
    if (record->version != t.GetChangeVersion()) {
        record->version = t.GetChangeVersion();
        state.PlaceOwnObject(*record);
    }
    // The cast relies on GetShape describing a capsule, which is convex; Bullet's sweep accepts no
    // other kind of shape.
    const auto* shape = static_cast<const btConvexShape*>(record->shape.get());
    const ControllerFilter filter{&state, &t, GetGameObject().GetLayer()};
    const btTransform pose = own.getWorldTransform();
    btVector3 pos = pose.getOrigin();
    const btVector3 originalPos = pos;

    // Out of anything the capsule was pushed into (a body, a collider moved onto it).
    for (int i = 0; i < kMaxDepenetration; ++i) {
        // contactTest reads the pose from the object itself, so each push has to be stored there
        // before testing. The identity rotation ignores the transform's turning and keeps the
        // capsule upright.
        own.setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
        ControllerContacts contacts;
        contacts.filter = filter;
        contacts.own = &own;
        state.world.contactTest(&own, contacts);
        if (contacts.deepest <= 0.0f) break;
        pos += contacts.push;
    }

    // A surface is walkable when its normal's y is at least this. A limit of 45 degrees gives
    // about 0.707: a 30 degree slope (0.866) passes, a 60 degree one (0.5) counts as a side.
    const float cosSlope = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::kDeg2Rad);
    Vector3 remaining = displacement;
    // A shorter displacement is not swept, so the move reports no contact flags, though pushes out
    // of overlaps still apply.
    if (displacement.Magnitude() >= minMoveDistance) {
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = remaining.Magnitude();
            if (length < 1e-6f) break;
            const btVector3 target = pos + ToBt(remaining);
            ControllerSweep sweep;
            sweep.filter = filter;
            sweep.own = &own;
            state.world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), pos),
                                        btTransform(btQuaternion::getIdentity(), target), sweep, 0.0f);
            if (!sweep.hit) {
                pos = target;
                break;
            }
            const Vector3 direction = remaining / length;
            // Stops short of the surface by the contact offset: a length of 1 hit at 0.5 travels
            // 0.49 and leaves 0.51. The floor of zero keeps a hit nearer than the offset from
            // moving the capsule backwards.
            const float travel = Mathf::Max(sweep.m_closestHitFraction * length - kContactOffset, 0.0f);
            pos += ToBt(direction * travel);
            Vector3 normal = FromBt(sweep.normal).Normalized();
            // The slope tests and the projection below need a normal that faces against the
            // motion.
            if (Vector3::Dot(normal, direction) > 0.0f) normal = -normal;
            const bool ground = normal.y >= cosSlope;
            if (ground) {
                flags |= kCollisionBelow;
            } else if (normal.y <= -cosSlope) {
                flags |= kCollisionAbove;
            } else {
                flags |= kCollisionSides;
            }
            Vector3 left = direction * (length - travel);
            if (ground) {
                // Walkable ground absorbs the downward part: what is left walks along the surface,
                // so standing on a slope does not slide the character down it.
                left.y = 0.0f;
            }
            // Removes the part that points into the surface. With (0.51, 0, 0) left and a wall
            // normal of (-0.707, 0, 0.707), about (0.255, 0, 0.255) remains. Ground is flattened
            // before this step, so the result still follows the slope up or down.
            left = left - normal * Vector3::Dot(left, normal);
            // A wall too steep to walk does not lift a character pushed into it.
            if (!ground && left.y > 0.0f && displacement.y <= 0.0f) left.y = 0.0f;
            remaining = left;
        }
    }

    own.setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
    const btVector3 moved = pos - originalPos;
    if (moved.length2() > 0.0f) {
        // Adds the distance moved, pushes included, instead of copying pos, because the collision
        // object's origin need not be the transform's position.
        t.SetPosition(start + FromBt(moved));
    }
    // Taken after SetPosition, so that the next Move does not mistake this write for a change from
    // outside.
    record->version = t.GetChangeVersion();
    state.PlaceOwnObject(*record);
    velocity = dt > 0.0f ? FromBt(moved) / dt : Vector3::Zero();
    collisionFlags = static_cast<CollisionFlags>(flags);
    return collisionFlags;
}

// Uses only the x and z of speed; the vertical motion comes from gravity. In the air with gravity
// -9.81 and a step of 0.02 s, the first fall speed is -0.196, a drop of about 0.004.
bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::GetDeltaTime();
    const float gravity = Physics::GetGravity().y;
    fallSpeed = IsGrounded() ? 0.0f : fallSpeed + gravity * dt;
    float drop = fallSpeed * dt;
    // Keeps a grounded character pressed to the ground so it stays grounded on the next move.
    if (IsGrounded()) drop = Mathf::Min(drop, -4.0f * kContactOffset);
    Move({speed.x * dt, drop, speed.z * dt});
    // Landing ends the fall, so its speed does not carry over to the next ledge.
    if (IsGrounded()) fallSpeed = 0.0f;
    return IsGrounded();
}

ColliderShape CharacterController::GetShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    return s;
}

// Settings only: velocity, collision flags and fall speed are results of moving and are not
// visited here.
void CharacterController::VisitFields(FieldVisitor& visit) {
    visit.Field("radius", radius);
    visit.Field("height", height);
    visit.Field("slopeLimit", slopeLimit);
    visit.Field("minMoveDistance", minMoveDistance);
    Super::VisitFields(visit);
}

}  // namespace Engine
