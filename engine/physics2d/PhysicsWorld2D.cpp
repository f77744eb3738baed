/*
 * Keeps a Box2D world matched to the scene's rigid bodies and colliders. Components register here
 * and get a heap-allocated record that ties them to a library body or to fixtures; a collider with
 * no registered rigid body above it gets a static body of its own. SyncAll finds edits by
 * comparison, using transform change versions and copies of the settings and shapes last applied.
 * A step syncs first, turns pending moves into velocities or placements, advances the library,
 * then writes poses back to the transforms. Poses hold radians, while a pending rotation is kept
 * in degrees.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2DInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace Physics2DDetail {
namespace {

// Floor for half extents and radii, so a collider with zero size or zero scale still gives the
// library a shape it can build.
constexpr float kMinExtent = 1e-3f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Mirrored objects have a negative scale. Without the absolute value a positive size would give a
// negative half extent, which the minimum would then turn into a speck.
Vector2 AbsScale2D(const Transform& t) {
    const Vector3 s = t.GetLossyScale();
    return {Mathf::Abs(s.x), Mathf::Abs(s.y)};
}

// The dynamic result sits after the switch, so a value outside the enum also ends up as a dynamic
// body.
b2BodyType LibraryType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

Vector2 Rotate(const Vector2& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Exact comparison: with a tolerance, a slow drift made of tiny moves could go unnoticed by the
// sync.
bool SamePose(const Pose2D& a, const Pose2D& b) {
    return a.position.ExactlyEquals(b.position) && a.angle == b.angle;
}

bool SameShape(const Collider2DShape& a, const Collider2DShape& b) {
    return a.kind == b.kind && a.offset.ExactlyEquals(b.offset) && a.size.ExactlyEquals(b.size) &&
           a.radius == b.radius && a.direction == b.direction;
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Constant-time removal that relies on each record knowing its slot. Removing slot 1 of 4 moves
// the record from slot 3 into slot 1 and rewrites its index. The removed record is destroyed here,
// so the pointer passed in is dead afterwards, and list order is not kept.
template <class R>
void SwapRemove(std::vector<std::unique_ptr<R>>& list, R* record) {
    const std::size_t index = record->index;
    if (index + 1 != list.size()) {
        std::swap(list[index], list.back());
        list[index]->index = index;
    }
    list.pop_back();
}

}  // namespace

// The angle is that of the object's right axis projected on the xy plane, in radians from -pi to
// pi. A quarter turn about z sends right to (0, 1), and atan2(1, 0) gives pi/2.
Pose2D PoseOf(const Transform& transform) {
    const Vector3 p = transform.GetPosition();
    const Vector3 right = transform.GetRotation() * Vector3::Right();
    return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

b2Body* ColliderRecord::Host() const {
    return body ? body->body : ownBody;
}

WorldState::WorldState() : world(b2Vec2(0.0f, -9.81f)) {}

WorldState::~WorldState() = default;

WorldState& World() {
    return PhysicsWorld2D::Get().State();
}

// Walks from the collider's own object up through its parents, so the nearest registered body
// wins. A rigid body without a record is passed over and the search goes on upwards; Unregister
// depends on this when it hands colliders on.
BodyRecord* WorldState::FindBody(const Collider2D& collider) {
    for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent()) {
        for (const auto& component : t->GetGameObject().GetComponents()) {
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get())) {
                if (rb->record) return rb->record;
            }
        }
    }
    return nullptr;
}

// Undoes the body's rotation on the world-space offset. With the body at (2, 0) turned 90 degrees
// and the collider at (2, 1), the offset (0, 1) becomes (1, 0). A collider on its own static body
// gets the identity, because that body already sits at the collider's pose.
Pose2D WorldState::LocalPose(const ColliderRecord& record) const {
    if (!record.body) return {};
    const Pose2D bodyPose = PoseOf(record.body->rigidbody->GetTransform());
    const Pose2D own = PoseOf(record.collider->GetTransform());
    return {Rotate(own.position - bodyPose.position, -bodyPose.angle), own.angle - bodyPose.angle};
}

// Must run while Host() still returns the body that holds these fixtures, so before the record
// lets go of it or the body is destroyed.
void WorldState::DestroyFixtures(ColliderRecord& record) {
    b2Body* host = record.Host();
    for (int i = 0; i < record.fixtureCount; ++i) {
        if (host && record.fixtures[static_cast<std::size_t>(i)])
            host->DestroyFixture(record.fixtures[static_cast<std::size_t>(i)]);
        record.fixtures[static_cast<std::size_t>(i)] = nullptr;
    }
    record.fixtureCount = 0;
}

void WorldState::BuildFixtures(ColliderRecord& record) {
    DestroyFixtures(record);
    b2Body* host = record.Host();
    if (!host) return;
    const Collider2D& collider = *record.collider;
    const Collider2DShape s = collider.GetShape();
    const Vector2 scale = AbsScale2D(collider.GetTransform());
    const Pose2D local = LocalPose(record);
    // Remember the inputs these fixtures were made from; SyncAll compares the collider with them
    // to decide whether to build again.
    record.built = s;
    record.builtScale = scale;
    record.builtLocal = local;
    record.builtTrigger = collider.isTrigger;
    record.valid = true;

    // Shape centre and angle in the host body's frame.
    const Vector2 center = local.position + Rotate(Vector2::Scale(s.offset, scale), local.angle);
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = 0.4f;
    def.isSensor = collider.isTrigger;
    // Lets a fixture lead back to its record. The address stays good when the collider list grows
    // or swaps slots, because the list holds pointers to the records.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    // CreateFixture copies the shape, so the local shapes below may go out of scope, and the
    // capsule can reuse one circle for both ends.
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        record.fixtures[static_cast<std::size_t>(record.fixtureCount++)] = host->CreateFixture(&def);
    };
    switch (s.kind) {
        case Collider2DShape::Kind::Box: {
            b2PolygonShape box;
            box.SetAsBox(Mathf::Max(s.size.x * scale.x * 0.5f, kMinExtent),
                         Mathf::Max(s.size.y * scale.y * 0.5f, kMinExtent), ToB2(center), local.angle);
            add(box);
            break;
        }
        case Collider2DShape::Kind::Circle: {
            b2CircleShape circle;
            // A circle cannot become an ellipse, so the larger axis scale decides: radius 0.5 at
            // scale (1, 3) gives 1.5.
            circle.m_radius = Mathf::Max(s.radius * Mathf::Max(scale.x, scale.y), kMinExtent);
            circle.m_p = ToB2(center);
            add(circle);
            break;
        }
        case Collider2DShape::Kind::Capsule: {
            // No capsule primitive in the library: a box between two circles.
            Vector2 size = Vector2::Scale(s.size, scale);
            size = {Mathf::Max(Mathf::Abs(size.x), kMinExtent), Mathf::Max(Mathf::Abs(size.y), kMinExtent)};
            const bool vertical = s.direction == CapsuleDirection2D::Vertical;
            const float across = vertical ? size.x : size.y;
            const float along = vertical ? size.y : size.x;
            const float r = across * 0.5f;
            // Half the length of the straight part. A vertical capsule of size (1, 3) has r = 0.5
            // and half = 1, so its circles sit 1 above and below the centre and the total height
            // is 3. Size (2, 1) would give -0.5, is raised to 0, and becomes a single circle of
            // radius 1.
            const float half = Mathf::Max(along * 0.5f - r, 0.0f);
            b2CircleShape cap;
            cap.m_radius = half > 0.0f ? r : Mathf::Max(along, across) * 0.5f;
            const Vector2 axis = Rotate(vertical ? Vector2{0.0f, half} : Vector2{half, 0.0f}, local.angle);
            if (half > 0.0f) {
                b2PolygonShape box;
                box.SetAsBox(vertical ? r : half, vertical ? half : r, ToB2(center), local.angle);
                add(box);
                cap.m_p = ToB2(center + axis);
                add(cap);
                cap.m_p = ToB2(center - axis);
                add(cap);
            } else {
                cap.m_p = ToB2(center);
                add(cap);
            }
            break;
        }
    }
    // New fixtures come in with density 1, so the body's mass is wrong until UpdateMass runs.
    if (record.body) record.body->massDirty = true;
}

// Expects a record that is not attached. The version is taken now because the fixtures are built
// from the present transform, so the next sync does not count this pose as a move.
void WorldState::Attach(ColliderRecord& record, BodyRecord* body) {
    record.body = body;
    record.version = record.collider->GetTransform().GetChangeVersion();
    if (body) {
        body->colliders.push_back(&record);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        const Pose2D pose = PoseOf(record.collider->GetTransform());
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        record.ownBody = world.CreateBody(&def);
    }
    BuildFixtures(record);
}

// Fixtures go first, while the host is still known. The record itself stays alive, so it can be
// attached again to another body.
void WorldState::Detach(ColliderRecord& record) {
    DestroyFixtures(record);
    if (record.body) {
        EraseValue(record.body->colliders, &record);
        record.body->massDirty = true;
    }
    if (record.ownBody) world.DestroyBody(record.ownBody);
    record.ownBody = nullptr;
    record.body = nullptr;
    record.valid = false;
}

// With density 1 the library's mass equals the summed fixture area, which gives the density that
// yields the wanted mass. Areas 2 and 4 with mass 3 give density 0.5, so the fixtures weigh 1 and
// 2.
void WorldState::UpdateMass(BodyRecord& record) {
    record.massDirty = false;
    b2Body& body = *record.body;
    // Other body types have no use for mass. Clearing the flag above loses nothing, since a change
    // of type sets it again.
    if (body.GetType() != b2_dynamicBody) return;
    const float mass = Mathf::Max(record.rigidbody->mass, 1e-4f);
    // Spread the mass evenly over the collider area.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) f->SetDensity(1.0f);
    body.ResetMassData();
    const float area = body.GetMass();
    if (area > 0.0f) {
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) f->SetDensity(mass / area);
        body.ResetMassData();
    } else {
        // A body without fixtures has no area to divide by, so mass and inertia are set directly;
        // mass 2 gives an inertia of 0.25.
        b2MassData data;
        data.mass = mass;
        data.center = b2Vec2(0.0f, 0.0f);
        data.I = mass * 0.5f * 0.5f * 0.5f;
        body.SetMassData(&data);
    }
    // Stores the raw value, not the clamped one. Otherwise a mass of 0 would differ from the
    // stored 0.0001 and be recomputed at every sync.
    record.mass = record.rigidbody->mass;
}

// Sends only settings that differ from the copies in the record. Force is for a new body, whose
// record copies do not yet reflect anything sent to the library.
void WorldState::ApplyBodySettings(BodyRecord& record, bool force) {
    const Rigidbody2D& rb = *record.rigidbody;
    b2Body& body = *record.body;
    if (force || rb.bodyType != record.type) {
        record.type = rb.bodyType;
        body.SetType(LibraryType(rb.bodyType));
        record.massDirty = true;
    }
    if (force || rb.mass != record.mass) record.massDirty = true;
    if (force || rb.linearDrag != record.linearDrag) {
        record.linearDrag = rb.linearDrag;
        // The library's damping divides by (1 + dt·c), the same rule as ours.
        body.SetLinearDamping(Mathf::Max(rb.linearDrag, 0.0f));
    }
    if (force || rb.angularDrag != record.angularDrag) {
        record.angularDrag = rb.angularDrag;
        body.SetAngularDamping(Mathf::Max(rb.angularDrag, 0.0f));
    }
    if (force || rb.gravityScale != record.gravityScale) {
        record.gravityScale = rb.gravityScale;
        body.SetGravityScale(rb.gravityScale);
    }
    if (force || rb.freezeRotation != record.freezeRotation) {
        record.freezeRotation = rb.freezeRotation;
        body.SetFixedRotation(rb.freezeRotation);
    }
    if (record.massDirty) UpdateMass(record);
}

void WorldState::Register(Collider2D& collider) {
    if (collider.record) return;
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.collider = &collider;
    record.index = colliders.size();
    colliders.push_back(std::move(owned));
    collider.record = &record;
    Attach(record, FindBody(collider));
    structureDirty = true;
}

void WorldState::Unregister(Collider2D& collider) {
    ColliderRecord* record = collider.record;
    if (!record) return;
    collider.record = nullptr;
    Detach(*record);
    SwapRemove(colliders, record);
    structureDirty = true;
}

void WorldState::Register(Rigidbody2D& rigidbody) {
    if (rigidbody.record) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& record = *owned;
    record.rigidbody = &rigidbody;
    b2BodyDef def;
    def.type = LibraryType(rigidbody.bodyType);
    const Pose2D pose = PoseOf(rigidbody.GetTransform());
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    record.body = world.CreateBody(&def);
    record.version = rigidbody.GetTransform().GetChangeVersion();
    record.index = bodies.size();
    bodies.push_back(std::move(owned));
    rigidbody.record = &record;
    ApplyBodySettings(record, true);
    // Colliders registered earlier may now belong to this body instead of an ancestor or their own
    // static body. They are moved over at the next sync, not here.
    attachmentsDirty = true;
    structureDirty = true;
}

// The order matters. Clearing the component's record first makes FindBody skip this body; the
// member list is copied because Detach erases from the original; and fixtures are removed before
// DestroyBody would free them. Each collider then goes to the next body up, or to a static body of
// its own.
void WorldState::Unregister(Rigidbody2D& rigidbody) {
    BodyRecord* record = rigidbody.record;
    if (!record) return;
    rigidbody.record = nullptr;
    const std::vector<ColliderRecord*> members = record->colliders;
    for (ColliderRecord* member : members) Detach(*member);
    world.DestroyBody(record->body);
    record->body = nullptr;
    for (ColliderRecord* member : members) Attach(*member, FindBody(*member->collider));
    SwapRemove(bodies, record);
    structureDirty = true;
}

// Syncs at most once per frame and step count unless something was registered or removed.
// Transform edits made after that sync wait for the next one.
void WorldState::SyncIfNeeded() {
    if (structureDirty || attachmentsDirty || syncedFrame != Time::GetFrameCount() ||
        syncedStep != stepCount) {
        SyncAll();
    }
}

// Attachments are settled first, since they decide each collider's frame. Masses come last,
// because rebuilding fixtures marks them dirty again.
void WorldState::SyncAll() {
    if (attachmentsDirty) {
        attachmentsDirty = false;
        for (auto& owned : colliders) {
            BodyRecord* desired = FindBody(*owned->collider);
            if (desired == owned->body) continue;
            Detach(*owned);
            Attach(*owned, desired);
        }
    }
    for (auto& body : bodies) {
        ApplyBodySettings(*body, false);
        const Transform& t = body->rigidbody->GetTransform();
        if (t.GetChangeVersion() != body->version) {
            body->version = t.GetChangeVersion();
            const Pose2D pose = PoseOf(t);
            body->body->SetTransform(ToB2(pose.position), pose.angle);
            // A sleeping body would otherwise stay asleep at its new place.
            body->body->SetAwake(true);
        }
    }
    for (auto& owned : colliders) {
        ColliderRecord& record = *owned;
        const Collider2D& collider = *record.collider;
        const Transform& t = collider.GetTransform();
        const bool moved = t.GetChangeVersion() != record.version;
        record.version = t.GetChangeVersion();
        bool rebuild = !record.valid || record.builtTrigger != collider.isTrigger ||
                       !SameShape(record.built, collider.GetShape()) ||
                       !record.builtScale.ExactlyEquals(AbsScale2D(t));
        // A collider that merely travelled along with its body keeps the same local pose and so
        // keeps its fixtures.
        if (!rebuild && moved && record.body && !SamePose(record.builtLocal, LocalPose(record)))
            rebuild = true;
        if (rebuild) BuildFixtures(record);
        // Fixtures on an own static body are built around its origin, so a move only needs the
        // body placed anew.
        if (moved && record.ownBody) {
            const Pose2D pose = PoseOf(t);
            record.ownBody->SetTransform(ToB2(pose.position), pose.angle);
        }
    }
    for (auto& body : bodies) {
        if (body->massDirty) UpdateMass(*body);
    }
    syncedFrame = Time::GetFrameCount();
    syncedStep = stepCount;
    structureDirty = false;
}

void WorldState::Step(float dt) {
    SyncAll();
    for (auto& owned : bodies) {
        BodyRecord& record = *owned;
        b2Body& body = *record.body;
        if (!record.hasMovePosition && !record.hasMoveRotation) continue;
        // A part that was not requested keeps its present value, so a kinematic body asked only to
        // turn gets zero linear velocity for this step.
        const b2Vec2 target = record.hasMovePosition ? ToB2(record.movePosition) : body.GetPosition();
        const float angle = record.hasMoveRotation ? record.moveRotation * Mathf::kDeg2Rad : body.GetAngle();
        if (body.GetType() == b2_kinematicBody) {
            // Travel there within the step, so what is in the way is pushed.
            body.SetLinearVelocity((1.0f / dt) * (target - body.GetPosition()));
            // Velocity is distance over time: a turn of 0.1 radians with dt = 0.02 needs 5 radians
            // per second. This relies on dt being above zero, which FixedStep ensures.
            body.SetAngularVelocity((angle - body.GetAngle()) / dt);
        } else {
            body.SetTransform(target, angle);
            body.SetAwake(true);
        }
    }
    world.Step(dt, kVelocityIterations, kPositionIterations);
    // Makes the next SyncIfNeeded run a full sync even within the same frame.
    ++stepCount;
    for (auto& owned : bodies) {
        BodyRecord& record = *owned;
        b2Body& body = *record.body;
        const bool moved = record.hasMovePosition || record.hasMoveRotation;
        if (moved && body.GetType() == b2_kinematicBody) {
            // A kinematic move lasts one step.
            body.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            body.SetAngularVelocity(0.0f);
        }
        record.hasMovePosition = false;
        record.hasMoveRotation = false;
        // Bodies at rest have no new pose to write, but one that was moved by request is written
        // even if it has fallen asleep.
        if (body.GetType() == b2_staticBody || (!moved && !body.IsAwake())) continue;
        Transform& t = record.rigidbody->GetTransform();
        // The simulation knows nothing of depth, so the object's z is carried over.
        const Vector3 old = t.GetPosition();
        const b2Vec2 p = body.GetPosition();
        t.SetPositionAndRotation({p.x, p.y, old.z},
                                 Quaternion::Euler(0.0f, 0.0f, body.GetAngle() * Mathf::kRad2Deg));
        // Takes note of our own write; otherwise the next sync would see it as a move by code, and
        // place and wake the body again.
        record.version = t.GetChangeVersion();
    }
}

}  // namespace Physics2DDetail

using namespace Physics2DDetail;

PhysicsWorld2D::PhysicsWorld2D() : state(std::make_unique<WorldState>()) {
    EngineSystems::Add(this);
}
// Defined here because the header only declares WorldState, and the unique_ptr needs the full type
// to delete it.
PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D& PhysicsWorld2D::Get() {
    return World::Current().Get<PhysicsWorld2D>();
}

void PhysicsWorld2D::FixedStep(float fixedDeltaTime) {
    if (fixedDeltaTime <= 0.0f) return;
    // An empty world has nothing to simulate; skip the library's step.
    if (state->bodies.empty() && state->colliders.empty()) return;
    state->Step(fixedDeltaTime);
}

int PhysicsWorld2D::GetColliderCount() const {
    return static_cast<int>(state->colliders.size());
}
int PhysicsWorld2D::GetBodyCount() const {
    return static_cast<int>(state->bodies.size());
}

}  // namespace Engine
