/*
 * Answers ray, shape and overlap queries against the 2D world and holds its global settings. Each
 * public cast turns its arguments into a ray or a few vertices with a radius, then goes through
 * one of two shared helpers. These bring the world up to date with the transforms, let Box2D call
 * back for candidate fixtures, filter those by layer and trigger setting, and turn the nearest one
 * into a hit. The overlap query follows the same path but gathers colliders into the caller's
 * span. An empty hit, whose collider is null, means nothing was found.
 */
#include "engine/physics2d/Physics2D.h"

#include <cmath>

#include "engine/physics2d/Physics2DInternal.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

Transform* RaycastHit2D::GetTransform() const {
    if (rigidbody) return &rigidbody->GetTransform();
    return collider ? &collider->GetTransform() : nullptr;
}

namespace Physics2DDetail {
namespace {

// Queries fetch the world through here so that they see pending transform changes; the settings
// use the world directly, as they need no sync.
WorldState& Synced() {
    WorldState& state = World();
    state.SyncIfNeeded();
    return state;
}

const ColliderRecord* RecordOf(const b2Fixture* fixture) {
    // The fixture's user data holds the address of its collider record as an integer. The const
    // cast is there because Box2D's accessor is not const.
    return reinterpret_cast<const ColliderRecord*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool Accepts(const ColliderRecord* record, int layerMask, bool hitTriggers) {
    if (!record) return false;
    const Collider2D& collider = *record->collider;
    const int layer = collider.GetGameObject().GetLayer();
    // Bit n of the mask admits layer n: the default cast mask ~(1 << 2) has bit 2 clear, so layer
    // 2 is refused and layer 0 passes. The unsigned cast and the & 31 keep the shift well defined.
    if (((static_cast<unsigned>(layerMask) >> (layer & 31)) & 1u) == 0) return false;
    return hitTriggers || !collider.isTrigger;
}

RaycastHit2D MakeHit(const ColliderRecord& record, const b2Vec2& point, Vector2 normal, float fraction,
                     float length, const Vector2& direction) {
    RaycastHit2D hit;
    hit.point = FromB2(point);
    normal = normal.Normalized();
    // Turns the normal to face the caster: a cast along (1, 0) with normal (1, 0) reports (-1, 0).
    if (Vector2::Dot(normal, direction) > 0.0f) normal = -normal;
    hit.normal = normal;
    hit.fraction = fraction;
    hit.distance = fraction * length;
    hit.collider = record.collider;
    hit.rigidbody = record.body ? record.body->rigidbody : nullptr;
    return hit;
}

struct RayCallback final : b2RayCastCallback {
    int layerMask = -1;
    bool hitTriggers = true;
    const b2Fixture* best = nullptr;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction = 1.0f;

    float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
        if (!Accepts(RecordOf(fixture), layerMask, hitTriggers)) return -1.0f;  // ignore, go on
        // No comparison with the earlier hit is needed: returning the fraction shortens the ray,
        // so a later report can't lie farther away.
        best = fixture;
        point = p;
        normal = n;
        fraction = f;
        return f;  // clip the ray here
    }
};

// A swept shape: fixtures are gathered from the broadphase over the swept box, then each is cast
// against exactly.
struct SweepCallback final : b2QueryCallback {
    int layerMask = -1;
    bool hitTriggers = true;
    b2DistanceProxy proxy;
    b2Transform start;
    b2Vec2 translation;
    const b2Fixture* best = nullptr;
    b2ShapeCastOutput bestOutput{};

    bool ReportFixture(b2Fixture* fixture) override {
        // Returning true keeps the query going; false would end it before the other candidates are
        // seen.
        if (!Accepts(RecordOf(fixture), layerMask, hitTriggers)) return true;
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2ShapeCastInput input;
            input.proxyA.Set(shape, child);
            input.proxyB = proxy;
            input.transformA = fixture->GetBody()->GetTransform();
            input.transformB = start;
            // Only the cast shape moves, so lambda is the fraction of this translation covered at
            // contact.
            input.translationB = translation;
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input)) continue;
            // The library reports a shape that already overlaps the start as a hit at 0; like a
            // ray from inside a collider, a sweep from inside one passes out of it unseen.
            if (output.lambda <= 0.0f) continue;
            // The broadphase reports fixtures in no order of distance, so the smallest lambda has
            // to be kept by hand. On a tie the first one found stays.
            if (!best || output.lambda < bestOutput.lambda) {
                best = fixture;
                bestOutput = output;
            }
        }
        return true;
    }
};

float CastLength(float distance) {
    // Written as a negation so that NaN also gives 0, along with zero and negative distances.
    // Infinity passes and is cut to the maximum below.
    if (!(distance > 0.0f)) return 0.0f;
    return Mathf::Min(distance, Physics2D::kMaxCastDistance);
}

RaycastHit2D Ray(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
    const Vector2 dir = direction.Normalized();
    const float length = CastLength(distance);
    // A cast without direction or length is a miss. Leaving here also keeps a zero-length ray from
    // Box2D, which asserts against one.
    if (dir.SqrMagnitude() == 0.0f || length == 0.0f) return {};
    WorldState& state = Synced();
    RayCallback callback;
    callback.layerMask = layerMask;
    callback.hitTriggers = state.queriesHitTriggers;
    state.world.RayCast(&callback, ToB2(origin), ToB2(origin + dir * length));
    if (!callback.best) return {};
    return MakeHit(*RecordOf(callback.best), callback.point, FromB2(callback.normal), callback.fraction,
                   length, dir);
}

// `vertices` (with `count` and `radius`) is the cast shape around the origin, unrotated.
RaycastHit2D Sweep(const b2Vec2* vertices, int count, float radius, const Vector2& origin, float angleDegrees,
                   const Vector2& direction, float distance, int layerMask) {
    const Vector2 dir = direction.Normalized();
    const float length = CastLength(distance);
    if (dir.SqrMagnitude() == 0.0f || length == 0.0f) return {};
    WorldState& state = Synced();
    SweepCallback callback;
    callback.layerMask = layerMask;
    callback.hitTriggers = state.queriesHitTriggers;
    // The proxy keeps a pointer to the vertices and does not copy them, so the caller's array must
    // live until the query is done.
    callback.proxy.Set(vertices, count, radius);
    callback.start.Set(ToB2(origin), angleDegrees * Mathf::kDeg2Rad);
    callback.translation = ToB2(dir * length);
    // Box of the shape at the start and at the end of the sweep.
    b2AABB box;
    // Seeded with a real vertex, because starting from zero would stretch the box to the world
    // origin. At least one vertex is required.
    box.lowerBound = box.upperBound = b2Mul(callback.start, vertices[0]);
    for (int i = 0; i < count; ++i) {
        const b2Vec2 v = b2Mul(callback.start, vertices[i]);
        box.lowerBound = b2Min(box.lowerBound, v);
        box.upperBound = b2Max(box.upperBound, v);
    }
    // The vertices are only the core of a rounded shape; the radius is added on all sides.
    const b2Vec2 pad(radius, radius);
    box.lowerBound -= pad;
    box.upperBound += pad;
    b2AABB swept;
    // Covers both ends of the sweep whatever its sign: a box from -1 to 1 moved by 5 gives -1 to
    // 6, moved by -5 it gives -6 to 1.
    swept.lowerBound = b2Min(box.lowerBound, box.lowerBound + callback.translation);
    swept.upperBound = b2Max(box.upperBound, box.upperBound + callback.translation);
    state.world.QueryAABB(&callback, swept);
    if (!callback.best) return {};
    return MakeHit(*RecordOf(callback.best), callback.bestOutput.point, FromB2(callback.bestOutput.normal),
                   callback.bestOutput.lambda, length, dir);
}

struct OverlapCallback final : b2QueryCallback {
    int layerMask = -1;
    b2CircleShape circle;
    b2Transform at;
    std::span<Collider2D*> out;
    int count = 0;
    bool hitTriggers = true;

    bool ReportFixture(b2Fixture* fixture) override {
        const ColliderRecord* record = RecordOf(fixture);
        if (!Accepts(record, layerMask, hitTriggers)) return true;
        // One collider can own up to three fixtures, so it is skipped if an earlier fixture
        // already listed it.
        for (int i = 0; i < count; ++i) {
            if (out[static_cast<std::size_t>(i)] == record->collider) return true;
        }
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(shape, child, &circle, 0, fixture->GetBody()->GetTransform(), at)) {
                if (count < static_cast<int>(out.size()))
                    out[static_cast<std::size_t>(count++)] = record->collider;
                break;
            }
        }
        // Ends the query as soon as the span is full.
        return count < static_cast<int>(out.size());
    }
};

}  // namespace
}  // namespace Physics2DDetail

using namespace Physics2DDetail;

Vector2 Physics2D::GetGravity() {
    return FromB2(World().world.GetGravity());
}
void Physics2D::SetGravity(const Vector2& gravity) {
    WorldState& state = World();
    state.world.SetGravity(ToB2(gravity));
    // Box2D does not apply gravity to sleeping bodies, so they are woken to feel the new value.
    for (auto& body : state.bodies) body->body->SetAwake(true);
}
bool Physics2D::GetQueriesHitTriggers() {
    return World().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool value) {
    World().queriesHitTriggers = value;
}
void Physics2D::ResetSettings() {
    SetGravity({0.0f, -9.81f});
    SetQueriesHitTriggers(true);
}
void Physics2D::SyncTransforms() {
    // Syncs unconditionally, where queries sync only if needed.
    World().SyncAll();
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int layerMask) {
    return Ray(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Linecast(const Vector2& start, const Vector2& end, int layerMask) {
    const Vector2 delta = end - start;
    const float length = delta.Magnitude();
    // Equal points are a miss; this also guards the division below.
    if (length <= 0.0f) return {};
    return Ray(start, delta / length, length, layerMask);
}

RaycastHit2D Physics2D::CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                   float distance, int layerMask) {
    const b2Vec2 centre(0.0f, 0.0f);
    // A circle is a single vertex with a radius, so its angle doesn't matter.
    return Sweep(&centre, 1, Mathf::Max(radius, 1e-4f), origin, 0.0f, direction, distance, layerMask);
}

RaycastHit2D Physics2D::BoxCast(const Vector2& origin, const Vector2& size, float angle,
                                const Vector2& direction, float distance, int layerMask) {
    // Half extents. Negative sizes count as positive, and a flat side keeps a sliver of thickness:
    // size (2, 0) gives 1 and 0.0001.
    const float hx = Mathf::Max(Mathf::Abs(size.x) * 0.5f, 1e-4f);
    const float hy = Mathf::Max(Mathf::Abs(size.y) * 0.5f, 1e-4f);
    const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    return Sweep(corners, 4, 0.0f, origin, angle, direction, distance, layerMask);
}

RaycastHit2D Physics2D::CapsuleCast(const Vector2& origin, const Vector2& size,
                                    CapsuleDirection2D capsuleDirection, float angle,
                                    const Vector2& direction, float distance, int layerMask) {
    const bool vertical = capsuleDirection == CapsuleDirection2D::Vertical;
    const float across = Mathf::Max(Mathf::Abs(vertical ? size.x : size.y), 1e-4f);
    const float along = Mathf::Max(Mathf::Abs(vertical ? size.y : size.x), 1e-4f);
    const float r = across * 0.5f;
    // Distance from the centre to each cap's centre. A vertical capsule of size (1, 3) has r = 0.5
    // and half = 1.5 - 0.5 = 1, so its ends are (0, -1) and (0, 1).
    const float half = Mathf::Max(along * 0.5f - r, 0.0f);
    // A capsule no longer than it is wide becomes a circle of the larger extent: vertical size (3,
    // 1) gives radius 1.5.
    if (half <= 0.0f) {
        const b2Vec2 centre(0.0f, 0.0f);
        return Sweep(&centre, 1, Mathf::Max(along, across) * 0.5f, origin, angle, direction, distance,
                     layerMask);
    }
    const b2Vec2 ends[2] = {vertical ? b2Vec2(0.0f, -half) : b2Vec2(-half, 0.0f),
                            vertical ? b2Vec2(0.0f, half) : b2Vec2(half, 0.0f)};
    return Sweep(ends, 2, r, origin, angle, direction, distance, layerMask);
}

int Physics2D::OverlapCircleNonAlloc(const Vector2& point, float radius, std::span<Collider2D*> results,
                                     int layerMask) {
    if (results.empty()) return 0;
    WorldState& state = Synced();
    OverlapCallback callback;
    callback.layerMask = layerMask;
    callback.hitTriggers = state.queriesHitTriggers;
    callback.circle.m_radius = Mathf::Max(radius, 1e-4f);
    callback.at.Set(ToB2(point), 0.0f);
    callback.out = results;
    b2AABB box;
    box.lowerBound = ToB2(point - Vector2{radius, radius});
    box.upperBound = ToB2(point + Vector2{radius, radius});
    // The box only preselects fixtures; the callback tests each against the circle itself.
    state.world.QueryAABB(&callback, box);
    return callback.count;
}

}  // namespace Engine
