/*
 * Answers spatial queries on the physics world (rays, sweeps and overlaps, computed by Bullet) and
 * changes its gravity, trigger and layer settings. The public queries build a Bullet shape and
 * pose and pass them to Ray, Sweep or Overlap, which sync the world through World() before reading
 * any record. Candidates are filtered per object by ObjectMayPass on the library's routes and per
 * collider by Accepts, then land in a HitSink or an OverlapCallback. Results go into storage the
 * caller owns: one closest hit, or a buffer filled in order of discovery. The settings live in the
 * same WorldState the queries read.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

// The body wins over the collider, so a hit on a child collider of a compound leads to the object
// that moves. Null when nothing was hit.
Transform* RaycastHit::GetTransform() const {
    if (rigidbody) return &rigidbody->GetTransform();
    return collider ? &collider->GetTransform() : nullptr;
}

GameObject* RaycastHit::GetGameObject() const {
    if (rigidbody) return &rigidbody->GetGameObject();
    return collider ? &collider->GetGameObject() : nullptr;
}

namespace PhysicsDetail {

// An explicit choice by the caller overrides the world's setting; only UseGlobal falls through to
// it.
bool ResolveHitTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return PhysicsWorld::Get().State().queriesHitTriggers;
}

// Tests the bit of the record's layer: with mask 4, layer 2 gives (4 >> 2) & 1 = 1 and passes,
// layer 3 gives 0. The cast to unsigned makes the shift fill with zeros, and the & 31 keeps the
// shift count within the 32 bits of the mask.
bool Accepts(const ColliderRecord& record, int layerMask, bool hitTriggers) {
    // The record's layer and role as of the world's last sync, which every query makes first:
    // read from the record, a query that meets many colliders does not visit each one's object.
    // A character controller is never a trigger here, whatever its flag says.
    if (((static_cast<unsigned>(layerMask) >> (record.layer & 31)) & 1u) == 0) return false;
    return hitTriggers || !record.trigger;
}

namespace {

// A hit closer to the start than this is a cast that began inside (or on) the collider; such
// colliders are not reported, so a cast from inside one's own body sees past it.
constexpr float kStartInside = 1e-4f;
// Touching counts as overlapping up to this gap.
constexpr float kTouchGap = 1e-4f;

// Entry point for queries: transforms changed since the last sync are taken over first, since the
// filters and tests below read records and library objects, not the scene.
WorldState& World() {
    WorldState& state = PhysicsWorld::Get().State();
    state.SyncIfNeeded();
    return state;
}

// Cheap rejection by library object: a collider's own object is judged by its collider; a body's
// compound is judged child by child when hit.
bool ObjectMayPass(const btCollisionObject* object, int layerMask, bool hitTriggers) {
    if (object->getUserIndex() == kKindCollider) {
        return Accepts(*static_cast<const ColliderRecord*>(object->getUserPointer()), layerMask, hitTriggers);
    }
    // The children of a body may sit on different layers, so the mask cannot be applied to the
    // body as a whole. Only a body without solids can be dropped here.
    if (object->getUserIndex() == kKindBody)
        return !static_cast<const BodyRecord*>(object->getUserPointer())->solids.empty();
    // Objects of any other kind stand for no collider and are left out of queries.
    return false;
}

// Collects ray or sweep hits: the closest one, or every one into a caller buffer.
struct HitSink {
    const WorldState* state;
    int layerMask;
    bool hitTriggers;
    // Cast length in world units; turns the library's fractions (0 to 1) into distances.
    float length;
    // When set, only the closest hit is kept here and `all` is not used.
    RaycastHit* single = nullptr;
    // Caller buffer for the mode that keeps several hits; its size is the upper limit of `count`.
    std::span<RaycastHit> all;
    int count = 0;
    bool found = false;

    // Returns the fraction the library should keep as its closest.
    float Add(const btCollisionObject* object, int childIndex, float fraction, const btVector3& point,
              btVector3 normal, float closest) {
        ColliderRecord* record = state->ColliderOf(object, childIndex);
        // A refused hit hands back the old limit, so the library goes on and can still report a
        // collider behind it.
        if (!record || !Accepts(*record, layerMask, hitTriggers)) return closest;
        // The test is on distance rather than fraction, so it means the same for short and long
        // casts: at length 10 a fraction below 0.00001 is dropped.
        if (fraction * length < kStartInside) return closest;
        RaycastHit hit;
        hit.point = FromBt(point);
        // A zero normal is passed on as it is, since normalizing it would divide by zero.
        if (normal.length2() > 0.0f) normal.normalize();
        hit.normal = FromBt(normal);
        hit.distance = fraction * length;
        hit.collider = record->collider;
        // A collider without a body leaves this null, and the hit's getters then fall back to the
        // collider.
        hit.rigidbody = record->body ? record->body->rigidbody : nullptr;
        if (single) {
            // Before the first hit the limit is the library's starting fraction of 1, so a hit
            // exactly at the far end is still taken. After that, only a strictly nearer one
            // replaces it.
            if (found && fraction >= closest) return closest;
            *single = hit;
            found = true;
            // The smaller limit lets the library skip whatever lies farther away.
            return fraction;
        }
        // Hits beyond the buffer's size are dropped. The kept ones are the first found, neither
        // sorted nor necessarily the nearest.
        if (count < static_cast<int>(all.size())) all[static_cast<std::size_t>(count++)] = hit;
        // The limit stays unchanged here, so a near hit does not hide those behind it.
        return closest;
    }
};

// Passes Bullet's ray results to the sink. It keeps both end points because the library reports
// only a fraction, from which the hit point is computed.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    HitSink sink;
    btVector3 from;
    btVector3 to;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), sink.layerMask,
                             sink.hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index into the triangle index; without shape
        // info the object has a single shape, marked by -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // For a ray from z = 0 to z = 10, a fraction of 0.3 gives a point at z = 3.
        const btVector3 point = from.lerp(to, result.m_hitFraction);
        m_closestHitFraction = sink.Add(result.m_collisionObject, child, result.m_hitFraction, point, normal,
                                        m_closestHitFraction);
        if (sink.found || sink.count > 0) m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;
    }
};

// The sweep counterpart of RayCallback, sharing its filter and sink. The fraction here is how far
// the moving shape gets before it touches.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    HitSink sink;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), sink.layerMask,
                             sink.hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // A local normal is turned by the object's basis alone, as a direction must not pick up
        // the translation.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Despite its name, the hit point of a convex sweep arrives in world space, so it is not
        // transformed.
        m_closestHitFraction = sink.Add(result.m_hitCollisionObject, child, result.m_hitFraction,
                                        result.m_hitPointLocal, normal, m_closestHitFraction);
        return m_closestHitFraction;
    }
};

// True when two convex shapes touch or overlap. The distance solver works on the shapes' cores
// (without their margins) and allocates nothing, unlike the library's contact pipeline, which
// builds a collision algorithm (and for compound bodies a child list) per candidate.
bool Touches(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btGjkEpaSolver2::sResults result;
    btVector3 guess = ta.getOrigin() - tb.getOrigin();
    // The solver needs a starting direction; with both origins in one place the difference is
    // zero, so an arbitrary axis is used.
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, result)) {
        // The margins are taken off the core distance to get the real gap. Two spheres of radius
        // 0.5 with centres 1 apart have point cores at distance 1, so the gap is 1 - 0.5 - 0.5 =
        // 0, which counts as touching.
        return result.distance - a.getMarginNonVirtual() - b.getMarginNonVirtual() <= kTouchGap;
    }
    // The distance call also returns false when the cores themselves overlap. The status tells
    // that case from a solver failure, which counts as no contact.
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

// Gathers the colliders touching a query shape: broadphase candidates, then an exact test per
// collider (per child of a body's compound).
struct OverlapCallback final : btBroadphaseAabbCallback {
    const WorldState* state = nullptr;
    const btConvexShape* shape = nullptr;
    btTransform pose;
    int layerMask = -1;
    bool hitTriggers = true;
    std::span<Collider*> out;
    int count = 0;
    // Set by each accepted contact even when `out` has no room, so a plain yes-or-no check can run
    // with an empty buffer.
    bool any = false;

    void Consider(const ColliderRecord* record, const btConvexShape& other, const btTransform& at) {
        if (!record || !Accepts(*record, layerMask, hitTriggers)) return;
        // A collider already stored is skipped before the exact test, which saves a solver run as
        // well as a double entry.
        for (int i = 0; i < count; ++i) {
            if (out[static_cast<std::size_t>(i)] == record->collider) return;
        }
        if (!Touches(*shape, pose, other, at)) return;
        any = true;
        // When the buffer is full, further contacts are only noted in `any`.
        if (count < static_cast<int>(out.size())) out[static_cast<std::size_t>(count++)] = record->collider;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!ObjectMayPass(object, layerMask, hitTriggers)) return true;
        const btCollisionShape* own = object->getCollisionShape();
        if (own->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(own);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                // The distance solver handles convex shapes only.
                if (!child->isConvex()) continue;
                // The child's pose is relative to the compound, so the object's world transform
                // goes on the left.
                Consider(state->ColliderOf(object, i), *static_cast<const btConvexShape*>(child),
                         object->getWorldTransform() * compound->getChildTransform(i));
            }
        } else if (own->isConvex()) {
            Consider(state->ColliderOf(object, -1), *static_cast<const btConvexShape*>(own),
                     object->getWorldTransform());
        }
        // The result is true on every path: a rejected candidate or a full buffer does not ask to
        // end the walk.
        return true;
    }
};

float CastLength(float maxDistance) {
    if (!(maxDistance > 0.0f)) return 0.0f;  // also rejects NaN
    // Caps an infinite or huge distance, so the end point stays finite for a finite origin.
    return Mathf::Min(maxDistance, Physics::kMaxCastDistance);
}

// Shared by all ray queries. With `single` set it returns 1 or 0, otherwise the number of hits
// stored in `all`. The direction may have any length, since only `maxDistance` sets the reach.
int Ray(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
        QueryTriggerInteraction triggers, RaycastHit* single, std::span<RaycastHit> all) {
    const Vector3 dir = direction.Normalized();
    const float length = CastLength(maxDistance);
    // Without a direction or a length there is nothing to cast; leaving here also avoids the sync.
    if (dir.SqrMagnitude() == 0.0f || length == 0.0f) return 0;
    WorldState& state = World();
    RayCallback callback;
    callback.sink = HitSink{&state, layerMask, ResolveHitTriggers(triggers), length, single, all};
    callback.from = ToBt(origin);
    callback.to = ToBt(origin + dir * length);
    state.world.rayTest(callback.from, callback.to, callback);
    return single ? (callback.sink.found ? 1 : 0) : callback.sink.count;
}

// Like Ray, but moves a convex shape. Its rotation stays that of `start` for the whole path,
// because only the origin differs at the end.
int Sweep(const btConvexShape& shape, const btTransform& start, const Vector3& direction, float maxDistance,
          int layerMask, QueryTriggerInteraction triggers, RaycastHit* single, std::span<RaycastHit> all) {
    const Vector3 dir = direction.Normalized();
    const float length = CastLength(maxDistance);
    if (dir.SqrMagnitude() == 0.0f || length == 0.0f) return 0;
    WorldState& state = World();
    SweepCallback callback;
    callback.sink = HitSink{&state, layerMask, ResolveHitTriggers(triggers), length, single, all};
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(dir * length));
    // The last argument is the allowed penetration; zero reports contact as soon as the surfaces
    // meet.
    state.world.convexSweepTest(&shape, start, end, callback, 0.0f);
    return single ? (callback.sink.found ? 1 : 0) : callback.sink.count;
}

// Below this many colliders on the mask's layers an overlap tests them one by one: walking the
// broadphase would visit every collider of every layer inside the query's box first.
constexpr std::size_t kDirectOverlapLimit = 16;

// The collider's part of the world, as the broadphase would have offered it: its own object, or
// its body (whose compound child it is). Null when not in the world.
const btCollisionObject* WorldObjectOf(const ColliderRecord& record) {
    // A collider with its own library object is not looked up through a body, even if it has one.
    if (record.object) return record.inWorld ? record.object.get() : nullptr;
    const BodyRecord* body = record.body;
    // The child index is checked against the compound here, and OverlapDirect relies on that when
    // it fetches the child.
    if (!body || !body->inWorld || !body->compound || record.childIndex < 0 ||
        record.childIndex >= body->compound->getNumChildShapes())
        return nullptr;
    return body->body.get();
}

// Does the work of the broadphase route by walking the records of each layer in the mask. It feeds
// the same Consider, so filtering, duplicate handling and the exact test are identical.
void OverlapDirect(const WorldState& state, OverlapCallback& callback, const btVector3& lo,
                   const btVector3& hi) {
    ForEachLayerIn(callback.layerMask, [&](int layer) {
        for (const ColliderRecord* record : state.byLayer[static_cast<std::size_t>(layer)]) {
            const btCollisionObject* object = WorldObjectOf(*record);
            if (!object) continue;
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            // The box test rejects distant colliders before the costlier solver. For a child of a
            // body the box is that of the whole compound.
            if (!proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            const btCollisionShape* own = object->getCollisionShape();
            if (record->object) {
                if (own->isConvex())
                    callback.Consider(record, *static_cast<const btConvexShape*>(own),
                                      object->getWorldTransform());
                continue;
            }
            const auto* compound = static_cast<const btCompoundShape*>(own);
            // Only this record's child is tested, as its siblings have records of their own.
            const btCollisionShape* child = compound->getChildShape(record->childIndex);
            if (!child->isConvex()) continue;
            callback.Consider(record, *static_cast<const btConvexShape*>(child),
                              object->getWorldTransform() * compound->getChildTransform(record->childIndex));
        }
    });
}

// Shared by all overlap queries. Returns how many colliders were stored, at most the size of
// `out`; `any` may be null and otherwise tells whether something touched, stored or not.
int Overlap(const btConvexShape& shape, const btTransform& pose, int layerMask,
            QueryTriggerInteraction triggers, std::span<Collider*> out, bool* any) {
    WorldState& state = World();
    OverlapCallback callback;
    callback.state = &state;
    callback.shape = &shape;
    callback.pose = pose;
    callback.layerMask = layerMask;
    callback.hitTriggers = ResolveHitTriggers(triggers);
    callback.out = out;
    btVector3 lo;
    btVector3 hi;
    shape.getAabb(pose, lo, hi);
    // Exactly 16 colliders still take the direct route, 17 the broadphase. The two may find
    // colliders in a different order, so with a buffer that is too small the kept set can depend
    // on the route.
    if (state.LayerPopulation(layerMask) <= kDirectOverlapLimit) {
        OverlapDirect(state, callback, lo, hi);
    } else {
        state.broadphase.aabbTest(lo, hi, callback);
    }
    if (any) *any = callback.any;
    return callback.count;
}

// A capsule between two cap centres: the library's capsule runs along its local y.
btTransform CapsulePose(const Vector3& p0, const Vector3& p1) {
    const Vector3 axis = p1 - p0;
    const btVector3 mid = ToBt((p0 + p1) * 0.5f);
    // Cap centres less than about 0.000001 apart give no usable axis; the capsule is then
    // practically a sphere and needs no rotation.
    if (axis.SqrMagnitude() < 1e-12f) return btTransform(btQuaternion::getIdentity(), mid);
    // Centres (0, 0, 0) and (2, 0, 0) give the middle (1, 0, 0) and a turn from y to x.
    return btTransform(ToBt(Quaternion::FromToRotation(Vector3::Up(), axis)), mid);
}

}  // namespace
}  // namespace PhysicsDetail

using namespace PhysicsDetail;

// ---- settings -------------------------------------------------------------------------------

Vector3 Physics::GetGravity() {
    return PhysicsWorld::Get().State().gravity;
}

// Stores the value for later reads and passes it to the library's world, then to the bodies,
// because each Bullet body keeps its own gravity.
void Physics::SetGravity(const Vector3& gravity) {
    WorldState& state = PhysicsWorld::Get().State();
    state.gravity = gravity;
    state.world.setGravity(ToBt(gravity));
    for (auto& body : state.bodies) {
        if (body->rigidbody->useGravity && !body->isKinematic) {
            body->body->setGravity(ToBt(gravity));
            // A sleeping body is not simulated, so without waking it would stay at rest under the
            // new gravity.
            body->body->activate(true);
        }
    }
}

bool Physics::GetQueriesHitTriggers() {
    return PhysicsWorld::Get().State().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Get().State().queriesHitTriggers = value;
}

// Keeps the matrix symmetric: ignoring layers 3 and 8 sets bit 8 in row 3 and bit 3 in row 8.
// Layers outside 0 to 31 are refused, as they would index past the rows or shift too far.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    WorldState& state = PhysicsWorld::Get().State();
    const auto before = state.ignoredLayers;
    auto set = [&](int a, int b) {
        if (ignore) {
            state.ignoredLayers[static_cast<std::size_t>(a)] |= 1u << b;
        } else {
            state.ignoredLayers[static_cast<std::size_t>(a)] &= ~(1u << b);
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Pairs are refreshed only when a bit really changed, so repeating a setting costs no refresh.
    if (before != state.ignoredLayers) state.RefreshAllPairs();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An invalid layer reads as not ignored, matching the setter, which stores nothing for it.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !PhysicsWorld::Get().State().LayersCollide(layer1, layer2);
}

void Physics::ResetSettings() {
    WorldState& state = PhysicsWorld::Get().State();
    // Goes through the setter so that existing bodies receive the default too.
    SetGravity({0.0f, -9.81f, 0.0f});
    state.queriesHitTriggers = true;
    // Must be read before the fill below, which would erase the answer.
    const bool matrixChanged = std::any_of(state.ignoredLayers.begin(), state.ignoredLayers.end(),
                                           [](std::uint32_t bits) { return bits != 0; });
    state.ignoredLayers.fill(0);
    if (matrixChanged) state.RefreshAllPairs();
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().State().SyncAll();
}

// ---- rays -----------------------------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // `hit` is written only when something is found; on a miss it keeps its former content.
    return Ray(origin, direction, maxDistance, layerMask, triggers, &hit, {}) > 0;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // An empty buffer can hold no result, so the cast and the sync are skipped.
    if (results.empty()) return 0;
    return Ray(origin, direction, maxDistance, layerMask, triggers, nullptr, results);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 delta = end - start;
    const float length = delta.Magnitude();
    // Equal end points have no direction, and the division below would be by zero.
    if (length <= 0.0f) return false;
    // The distance between the points becomes the cast length, so nothing past `end` is reported.
    // The cap in CastLength applies here as well.
    return Ray(start, delta / length, length, layerMask, triggers, &hit, {}) > 0;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

// ---- sweeps ---------------------------------------------------------------------------------

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // A zero or negative radius becomes a tiny sphere, so the shape handed to the library is never
    // degenerate.
    const btSphereShape sphere(Mathf::Max(radius, 1e-4f));
    const btTransform start(btQuaternion::getIdentity(), ToBt(origin));
    return Sweep(sphere, start, direction, maxDistance, layerMask, triggers, &hit, {}) > 0;
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    const btSphereShape sphere(Mathf::Max(radius, 1e-4f));
    const btTransform start(btQuaternion::getIdentity(), ToBt(origin));
    return Sweep(sphere, start, direction, maxDistance, layerMask, triggers, nullptr, results);
}

namespace {
// Negative extents count by their size, and flat ones get a minimal thickness.
btBoxShape MakeQueryBox(const Vector3& halfExtents) {
    const Vector3 half{Mathf::Max(Mathf::Abs(halfExtents.x), 1e-4f),
                       Mathf::Max(Mathf::Abs(halfExtents.y), 1e-4f),
                       Mathf::Max(Mathf::Abs(halfExtents.z), 1e-4f)};
    btBoxShape box(ToBt(half));
    // Bullet keeps the box's outer size and shrinks its core by the margin, so the margin must
    // stay below the smallest half extent. Half extents of 1 give 0.04; a smallest one of 0.1
    // gives 0.025.
    box.setMargin(Mathf::Min(0.04f, Mathf::Min(half.x, Mathf::Min(half.y, half.z)) * 0.25f));
    return box;
}
btCapsuleShape MakeQueryCapsule(const Vector3& p0, const Vector3& p1, float radius) {
    // Bullet's capsule height is the distance between the cap centres, without the caps: centres 1
    // apart with radius 0.5 make a capsule 2 tall.
    return btCapsuleShape(Mathf::Max(radius, 1e-4f), Vector3::Distance(p0, p1));
}
}  // namespace

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    const btBoxShape box = MakeQueryBox(halfExtents);
    // The orientation is normalized because a quaternion of another length does not describe a
    // pure rotation.
    const btTransform start(ToBt(Quaternion::Normalize(orientation)), ToBt(center));
    return Sweep(box, start, direction, maxDistance, layerMask, triggers, &hit, {}) > 0;
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    const btBoxShape box = MakeQueryBox(halfExtents);
    const btTransform start(ToBt(Quaternion::Normalize(orientation)), ToBt(center));
    return Sweep(box, start, direction, maxDistance, layerMask, triggers, nullptr, results);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                          QueryTriggerInteraction triggers) {
    const btCapsuleShape capsule = MakeQueryCapsule(point1, point2, radius);
    // The shape carries only radius and length, so the pose has to come from the same two points
    // to place and turn it.
    return Sweep(capsule, CapsulePose(point1, point2), direction, maxDistance, layerMask, triggers, &hit,
                 {}) > 0;
}

int Physics::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                 const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                                 int layerMask, QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    const btCapsuleShape capsule = MakeQueryCapsule(point1, point2, radius);
    return Sweep(capsule, CapsulePose(point1, point2), direction, maxDistance, layerMask, triggers, nullptr,
                 results);
}

// ---- overlaps -------------------------------------------------------------------------------

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    // Returns 0 for an empty buffer even if something overlaps; CheckSphere answers that question
    // without a buffer.
    if (results.empty()) return 0;
    const btSphereShape sphere(Mathf::Max(radius, 1e-4f));
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), layerMask, triggers,
                   results, nullptr);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation, int layerMask,
                                QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    const btBoxShape box = MakeQueryBox(halfExtents);
    return Overlap(box, btTransform(ToBt(Quaternion::Normalize(orientation)), ToBt(center)), layerMask,
                   triggers, results, nullptr);
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask,
                                    QueryTriggerInteraction triggers) {
    if (results.empty()) return 0;
    // Equal points are allowed and make the test a sphere of the given radius.
    const btCapsuleShape capsule = MakeQueryCapsule(point0, point1, radius);
    return Overlap(capsule, CapsulePose(point0, point1), layerMask, triggers, results, nullptr);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    const btSphereShape sphere(Mathf::Max(radius, 1e-4f));
    // Overlap gets an empty buffer here, so its count is always 0 and the answer comes through
    // this flag.
    bool any = false;
    (void)Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), layerMask, triggers, {},
                  &any);
    return any;
}

}  // namespace Engine
