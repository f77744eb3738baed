/*
 * Mirrors collider and rigid body components into a Bullet world, steps it, writes the results
 * back to transforms and reports trigger contacts. Components reach it by registration, which
 * creates a record owned by WorldState; the library objects point back to that record. Before a
 * step, SyncAll carries component and transform changes into the library; afterwards poses go back
 * and CollectTriggerPairs compares contacts with those of the previous step. Handlers run inside
 * that last stage and may disable or destroy components, so the dispatch code holds handles and
 * looks things up again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace PhysicsDetail {
namespace {

// The library's heap goes through the C++ allocator, so allocation counts taken by replacing
// operator new (tests, benchmarks) include what the library allocates.
void* LibraryAlloc(std::size_t size) {
    // The library's aligned-allocation layer sits on top of this and does its own padding, so
    // plain operator new is enough here.
    return ::operator new(size);
}
void LibraryFree(void* block) {
    ::operator delete(block);
}

// Smallest half size or radius a shape may get, so a zero scale or size still gives the library a
// shape with some volume.
constexpr float kMinExtent = 1e-4f;
// Used for both the linear and the angular speed below which the library may let a body fall
// asleep.
constexpr float kSleepThreshold = 0.05f;

// Mirrored (negative) scales are folded to positive ones, as shape sizes must not be negative; the
// sign still affects where the centre lands.
Vector3 AbsScale(const Transform& t) {
    const Vector3 s = t.GetLossyScale();
    return {Mathf::Abs(s.x), Mathf::Abs(s.y), Mathf::Abs(s.z)};
}

// Bakes the scale into the shape's dimensions, because the library transforms used here carry no
// scale. The scale must already be non-negative, as AbsScale returns it.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vector3& scale) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // The library wants half sizes: a size of 2 under a scale of 3 gives 2 * 3 * 0.5 = 3.
            const Vector3 half{Mathf::Max(Mathf::Abs(s.size.x) * scale.x * 0.5f, kMinExtent),
                               Mathf::Max(Mathf::Abs(s.size.y) * scale.y * 0.5f, kMinExtent),
                               Mathf::Max(Mathf::Abs(s.size.z) * scale.z * 0.5f, kMinExtent)};
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin sits inside the box; keep it well below the smallest half size.
            box->setMargin(Mathf::Min(0.04f, Mathf::Min(half.x, Mathf::Min(half.y, half.z)) * 0.25f));
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1,
            // 3, 2) becomes 1.5.
            const float r =
                Mathf::Max(s.radius * Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z)), kMinExtent);
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Capsule: {
            // Clamping keeps the index valid for the scale lookup below; 0, 1 and 2 stand for x, y
            // and z.
            const int axis = Mathf::Clamp(s.direction, 0, 2);
            const float axial = scale[axis];
            // The modulo picks the two other axes: for axis 2 these are 0 and 1.
            const float across = Mathf::Max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = Mathf::Max(s.radius * across, kMinExtent);
            // The library's capsule height leaves out the caps. Height 2 and radius 0.5 at scale 1
            // give a cylinder of 1; when the caps are taller than the whole, as with radius 1.5,
            // the result is 0 and the capsule becomes a sphere.
            const float cylinder = Mathf::Max(s.height * axial - 2.0f * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    // A kind that matches no case still yields a shape, so the caller does not have to handle
    // null.
    return std::make_unique<btSphereShape>(0.5f);
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    // Keeps the order of the remaining entries, which matters for a body's solids, whose position
    // is their child index. A value that is not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

// Compares exactly, without tolerance, so even a tiny edit rebuilds the shape. A key that was
// never filled has `valid` false and matches nothing.
bool ShapeKey::Matches(const ColliderShape& s, const Vector3& sc) const {
    return valid && shape.kind == s.kind && shape.center.ExactlyEquals(s.center) &&
           shape.size.ExactlyEquals(s.size) && shape.radius == s.radius && shape.height == s.height &&
           shape.direction == s.direction && scale.ExactlyEquals(sc);
}

btTransform PoseOf(const Transform& transform) {
    // Normalising keeps the basis a pure rotation; a quaternion that has drifted from unit length
    // would otherwise disturb the inverse taken in ChildLocalTransform.
    return btTransform(ToBt(Quaternion::Normalize(transform.GetRotation())), ToBt(transform.GetPosition()));
}

// ---- pair filter ----------------------------------------------------------------------------

namespace {
// What the pair filter needs to know about one side, read the same way whether the side is a body
// or a separate collider object.
struct PairInfo {
    const ColliderRecord* record = nullptr;
    const void* body = nullptr;
    Mobility mobility = Mobility::Static;
    int layer = 0;
    bool trigger = false;
    bool usable = true;
};

// Reads the record behind the user pointer. The user index says which record type it is, so both
// must be set before an object enters the world.
PairInfo InfoOf(const WorldState& state, const btCollisionObject* object) {
    PairInfo info;
    if (object->getUserIndex() == kKindBody) {
        const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
        info.body = body;
        info.mobility = body->GetMobility();
        info.layer = body->layer;
        // A body without solid colliders carries just its placeholder sphere, which must not touch
        // anything.
        info.usable = !body->solids.empty();
    } else {
        const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
        info.record = record;
        // A trigger's body is recorded here although the trigger is its own library object; that
        // is how the filter recognises parts of one body.
        info.body = record->body;
        info.mobility = state.MobilityOf(*record);
        info.layer = record->layer;
        info.trigger = record->trigger;
    }
    return info;
}
}  // namespace

// The library asks this when two bounding boxes start to overlap and keeps the accepted pair. A
// later change of layer, role or rule therefore takes effect once an object is removed and added
// again.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const PairInfo a = InfoOf(*state, o0);
    const PairInfo b = InfoOf(*state, o1);
    if (!a.usable || !b.usable) return false;
    // The null test matters: two colliders without a body both have a null body, and must not
    // count as parts of the same one.
    if (a.body && a.body == b.body) return false;
    // A character's own colliders (a sensing volume on a child) do not touch its controller.
    auto ownedBy = [](const PairInfo& part, const PairInfo& owner) {
        return owner.record && owner.record->controller && part.record &&
               part.record->collider->GetTransform().IsChildOf(owner.record->collider->GetTransform());
    };
    if (ownedBy(a, b) || ownedBy(b, a)) return false;
    if (!state->LayersCollide(a.layer, b.layer)) return false;
    // Triggers also notice kinematic movers, but two static sides are skipped. A static trigger
    // and a kinematic body pair up; two static triggers do not.
    if (a.trigger || b.trigger) return a.mobility != Mobility::Static || b.mobility != Mobility::Static;
    // Solid contacts matter when something can be pushed, so kinematic against static or kinematic
    // is rejected.
    return a.mobility == Mobility::Dynamic || b.mobility == Mobility::Dynamic;
}

// ---- world state ----------------------------------------------------------------------------

WorldState::WorldState()
    : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    // The filter reads layers and mobility through this pointer, so it is set before the callback
    // is installed.
    filter.state = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    // Static colliders are placed explicitly when their transforms move; no need to refresh
    // every bounding box every step.
    world.setForceUpdateAllAabbs(false);
    // Room for typical contact counts up front, so that ordinary steps need not grow these lists.
    touching.reserve(64);
    current.reserve(64);
    events.reserve(32);
}

// The records are declared after the world and so are destroyed before it. Objects are taken out
// here first, or the world's own destructor would walk pointers to freed objects.
WorldState::~WorldState() {
    for (auto& record : colliders) {
        if (record->object && record->inWorld) world.removeCollisionObject(record->object.get());
    }
    for (auto& body : bodies) {
        if (body->inWorld) world.removeRigidBody(body->body.get());
    }
}

// Triggers take the mobility of the body they hang on, so a trigger on a moving body can meet
// static colliders.
Mobility WorldState::MobilityOf(const ColliderRecord& record) const {
    if (record.controller) return Mobility::Kinematic;
    if (record.body) return record.body->GetMobility();
    return Mobility::Static;
}

// Finds the collider behind a library object. A body needs the child index from the contact to
// tell its solids apart; with three solids, index 2 gives the third, while -1 or 3 falls back to
// the first. Returns null for a body without solids.
ColliderRecord* WorldState::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kKindCollider)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() == kKindBody) {
        const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
        if (body->solids.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size()))
            return body->solids.front();
        return body->solids[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

// Returns null for objects that stand for a single collider, even when that collider is a trigger
// belonging to a body.
BodyRecord* WorldState::BodyOf(const btCollisionObject* object) const {
    if (object && object->getUserIndex() == kKindBody)
        return static_cast<BodyRecord*>(object->getUserPointer());
    return nullptr;
}

// Gives the pose of the shape's centre, not of the object's origin. Scale enters through the
// centre offset here and through the shape's size in MakeShape.
btTransform WorldState::ColliderWorldTransform(const ColliderRecord& record) const {
    const Transform& t = record.collider->GetTransform();
    if (record.controller) {
        // Controllers stay upright: the centre offset is scaled but not turned.
        const Vector3 offset = Vector3::Scale(record.collider->center, t.GetLossyScale());
        return btTransform(btQuaternion::getIdentity(), ToBt(t.GetPosition() + offset));
    }
    return btTransform(ToBt(Quaternion::Normalize(t.GetRotation())),
                       ToBt(t.TransformPoint(record.collider->center)));
}

btTransform WorldState::ChildLocalTransform(const ColliderRecord& record, const BodyRecord& body) const {
    // Undoes the body's pose to get a placement relative to it: with no rotation, a body at (10,
    // 0, 0) and a collider centre at (12, 0, 0) give (2, 0, 0).
    return PoseOf(body.rigidbody->GetTransform()).inverse() * ColliderWorldTransform(record);
}

// Replaces the record's shape and notes what it was built from. The previous shape is freed on
// assignment, so a caller whose library object or compound still points at it must move it aside
// first, as SyncAll does.
void WorldState::BuildShape(ColliderRecord& record) {
    const ColliderShape s = record.collider->GetShape();
    const Vector3 scale = AbsScale(record.collider->GetTransform());
    record.shape = MakeShape(s, scale);
    record.built.shape = s;
    record.built.scale = scale;
    record.built.valid = true;
}

// Creates the separate library object for a collider that is not a solid part of a body. The shape
// must exist already, since the object borrows it from the record.
void WorldState::AddOwnObject(ColliderRecord& record) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.get());
    object->setUserPointer(&record);
    object->setUserIndex(kKindCollider);
    int flags = 0;
    if (record.controller) {
        // A controller is moved by code, so it is kinematic and is kept from falling asleep.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
    } else if (record.trigger) {
        // No contact response means contacts are found but push nothing. A trigger on a body
        // counts as kinematic because it travels with that body.
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (record.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        // A trigger keeps checking its contacts even against sleeping bodies, so a leave is
        // never missed.
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags = btCollisionObject::CF_STATIC_OBJECT;
        // Static solids never need their contacts refreshed on their own account: a sleeping
        // body resting on one is left alone.
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    const btTransform pose = ColliderWorldTransform(record);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    record.object = std::move(object);
    // The group and mask let everything through, since the installed PairFilter decides which
    // pairs are kept.
    world.addCollisionObject(record.object.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    record.inWorld = true;
}

// The object must leave the world before it is freed. Does nothing when the collider has no object
// of its own.
void WorldState::RemoveOwnObject(ColliderRecord& record) {
    if (!record.object) return;
    if (record.inWorld) world.removeCollisionObject(record.object.get());
    record.inWorld = false;
    record.object.reset();
}

// Removing an object also discards its contacts. The `touching` list is left as it is, so a
// trigger pair the new rules reject is reported as ended after the next step.
void WorldState::RefreshAllPairs() {
    // Existing pairs were admitted under the old rules: re-adding every object filters them anew.
    for (auto& record : colliders) {
        if (record->object && record->inWorld) {
            world.removeCollisionObject(record->object.get());
            world.addCollisionObject(record->object.get(), btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
        }
    }
    for (auto& body : bodies) {
        if (body->inWorld) {
            world.removeRigidBody(body->body.get());
            world.addRigidBody(body->body.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
        }
    }
}

// Copies changed Rigidbody settings into the library body, comparing them with the values last
// applied. `force` applies everything, which a new body or a new shape needs.
void WorldState::ApplyBodySettings(BodyRecord& record, bool force) {
    Rigidbody& rb = *record.rigidbody;
    btRigidBody& body = *record.body;
    // The library treats zero mass as immovable, so a dynamic body gets a tiny mass instead.
    // Comparing the clamped value also keeps a mass of 0 from looking changed at each sync.
    const float mass = Mathf::Max(rb.mass, 1e-7f);
    const bool structural = force || mass != record.mass || rb.isKinematic != record.isKinematic;
    const float dt = Time::GetFixedDeltaTime();
    // The step length takes part because the converted damping depends on it.
    const bool damping =
        force || rb.drag != record.drag || rb.angularDrag != record.angularDrag || dt != record.dragStep;
    const bool gravityChanged = force || rb.useGravity != record.useGravity;
    const bool freezeChanged = force || rb.freezeRotation != record.freezeRotation;
    if (!structural && !damping && !gravityChanged && !freezeChanged) return;

    const bool wasInWorld = record.inWorld;
    // The library sorts bodies into its lists as they are added, so one that switches between
    // kinematic and dynamic has to leave and come back.
    if (structural && wasInWorld) {
        world.removeRigidBody(&body);
        record.inWorld = false;
    }
    if (structural) {
        record.mass = mass;
        record.isKinematic = rb.isKinematic;
        int flags = body.getCollisionFlags();
        if (rb.isKinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Zero mass gives infinite inertia, so contacts cannot push the body; left-over
            // velocities are cleared so that it moves just where it is told.
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(0, 0, 0);
            // The inertia comes from the current collision shape, so RebuildCompound sets the new
            // shape before it calls this method.
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            // Forced, because the ordinary setter does not leave DISABLE_DEACTIVATION, the state a
            // formerly kinematic body is in.
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0.0f);
        }
        body.updateInertiaTensor();
    }
    if (damping) {
        record.drag = rb.drag;
        record.angularDrag = rb.angularDrag;
        record.dragStep = dt;
        // The library damps by (1 - d)^dt per step; our drag divides by (1 + drag·dt).
        auto convert = [dt](float drag) {
            if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
            const float perStep = 1.0f / (1.0f + drag * dt);
            // Finds d so that (1 - d)^dt equals our factor for one step. With drag 1 and dt 0.02
            // the factor is 1 / 1.02 = 0.9804; raised to the power 50 that is about 0.37, so d is
            // about 0.63.
            return Mathf::Clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
        };
        body.setDamping(convert(rb.drag), convert(rb.angularDrag));
    }
    // The library stores gravity as a force scaled by mass, so a mass change needs it set again
    // even if `useGravity` stayed the same.
    if (gravityChanged || structural) {
        record.useGravity = rb.useGravity;
        if (rb.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    if (freezeChanged) {
        record.freezeRotation = rb.freezeRotation;
        // A factor of 0 cancels the turning effect of torques and impulses about the three axes; 1
        // lets them through in full.
        body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    }
    body.setSleepingThresholds(kSleepThreshold, kSleepThreshold);
    record.settingsApplied = true;
    if (structural && wasInWorld) {
        world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        record.inWorld = true;
        // addRigidBody applies the world gravity; a body without gravity keeps none.
        if (!rb.useGravity) body.setGravity(btVector3(0, 0, 0));
    }
}

// Builds the body's shape afresh from its `solids` list and renumbers the children to match. Call
// it whenever that list or a child's shape changes; it also wakes a dynamic body, through the
// forced settings.
void WorldState::RebuildCompound(BodyRecord& record) {
    btRigidBody& body = *record.body;
    const bool wasInWorld = record.inWorld;
    if (wasInWorld) {
        world.removeRigidBody(&body);
        record.inWorld = false;
    }
    // The old compound may still be referenced by the library until the body has its new shape.
    std::unique_ptr<btCompoundShape> old = std::move(record.compound);
    // A library body must have a shape, so one without solids gets the placeholder sphere, which
    // the pair filter ignores.
    if (record.solids.empty()) {
        body.setCollisionShape(record.placeholder.get());
    } else {
        record.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(record.solids.size()));
        for (std::size_t i = 0; i < record.solids.size(); ++i) {
            ColliderRecord& child = *record.solids[i];
            // The compound holds plain pointers; the child shapes stay owned by their collider
            // records and must outlive it.
            record.compound->addChildShape(ChildLocalTransform(child, record), child.shape.get());
            child.childIndex = static_cast<int>(i);
        }
        body.setCollisionShape(record.compound.get());
    }
    // Forced because the inertia depends on the new shape. The body is out of the world at this
    // point, so the call does not add it back; the next line does.
    ApplyBodySettings(record, true);
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    record.inWorld = true;
    if (!record.rigidbody->useGravity) body.setGravity(btVector3(0, 0, 0));
}

// Places a detached collider in the simulation, under `body` or as static when that is null. The
// record's trigger flag and layer must be current, because they decide its role and its pairs.
void WorldState::Attach(ColliderRecord& record, BodyRecord* body) {
    record.body = body;
    // A collider that merely changes body keeps its shape, as the dimensions depend on the
    // collider and its scale alone.
    if (!record.shape ||
        !record.built.Matches(record.collider->GetShape(), AbsScale(record.collider->GetTransform()))) {
        BuildShape(record);
    }
    record.version = record.collider->GetTransform().GetChangeVersion();
    // Solids become children of the body's compound; triggers and controllers get their own
    // object, and a body keeps a list of its triggers so RemoveBody can find them.
    if (body && !record.trigger && !record.controller) {
        body->solids.push_back(&record);
        RebuildCompound(*body);
    } else {
        if (body) body->triggers.push_back(&record);
        AddOwnObject(record);
    }
}

void WorldState::Detach(ColliderRecord& record) {
    BodyRecord* body = record.body;
    // A child index of 0 or more marks a solid in a compound. The rebuild closes the gap: after
    // removing child 1 of three, the former child 2 is child 1. The record keeps its shape for a
    // later Attach.
    if (body && record.childIndex >= 0) {
        EraseValue(body->solids, &record);
        record.childIndex = -1;
        record.body = nullptr;
        RebuildCompound(*body);
        return;
    }
    if (body) EraseValue(body->triggers, &record);
    record.body = nullptr;
    RemoveOwnObject(record);
}

BodyRecord* WorldState::FindBody(const Collider& collider) {
    // A controller moves itself, so it does not join a body, even one on its own object.
    if (dynamic_cast<const CharacterController*>(&collider)) return nullptr;
    for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent()) {
        for (const auto& component : t->GetGameObject().GetComponents()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get())) {
                // A Rigidbody without a record is not in the simulation; the search goes on to the
                // objects above it.
                if (auto* record = rb->record) return record;
            }
        }
    }
    return nullptr;
}

// Moves colliders whose nearest registered body has changed. Those whose body is the same are
// skipped, which avoids needless compound rebuilds.
void WorldState::ResolveAttachments() {
    attachmentsDirty = false;
    for (auto& owned : colliders) {
        ColliderRecord& record = *owned;
        BodyRecord* desired = FindBody(*record.collider);
        if (desired == record.body) continue;
        Detach(record);
        Attach(record, desired);
    }
}

void WorldState::PlaceOwnObject(ColliderRecord& record) {
    const btTransform pose = ColliderWorldTransform(record);
    record.object->setWorldTransform(pose);
    // Static objects are moved outright; controllers and triggers on a body keep their earlier
    // interpolation pose.
    if (!record.controller && !record.body) record.object->setInterpolationWorldTransform(pose);
    // The bounding box is refreshed at once because a query may run before the next step.
    if (record.inWorld) world.updateSingleAabb(record.object.get());
}

void WorldState::PlaceBody(BodyRecord& record) {
    const btTransform pose = PoseOf(record.rigidbody->GetTransform());
    btRigidBody& body = *record.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous placement as the start of its motion, so it pushes
    // dynamic bodies with the velocity of the move.
    if (!record.isKinematic) {
        body.setInterpolationWorldTransform(pose);
        // A sleeping body would otherwise stay where code put it, even in mid-air, so a move wakes
        // it.
        body.activate(true);
    }
    if (record.inWorld) world.updateSingleAabb(&body);
}

std::size_t WorldState::LayerPopulation(int layerMask) const {
    std::size_t population = 0;
    // The mask is walked bit by bit: mask 5 (binary 101) adds up layers 0 and 2.
    ForEachLayerIn(layerMask,
                   [&](int layer) { population += byLayer[static_cast<std::size_t>(layer)].size(); });
    return population;
}

// Looks in the list of the record's present `layer`, so call it before changing that field.
// Erasing in place keeps the others in order of arrival.
void WorldState::UnindexLayer(ColliderRecord& record) {
    auto& list = byLayer[record.layer & 31];
    if (auto it = std::find(list.begin(), list.end(), &record); it != list.end()) list.erase(it);
}

// Lets queries call this freely: a second query in the same frame, with no step in between and no
// dirty flag, does no work. A transform moved between the two is picked up at a later sync.
void WorldState::SyncIfNeeded() {
    if (structureDirty || attachmentsDirty || syncedFrame != Time::GetFrameCount() ||
        syncedStep != stepCount) {
        SyncAll();
    }
}

// Brings the library up to date in order: attachments, body settings, colliders, then body layers
// and poses. Attachments come first so that the later passes see colliders under their right
// bodies.
void WorldState::SyncAll() {
    if (attachmentsDirty) ResolveAttachments();
    for (auto& body : bodies) ApplyBodySettings(*body, false);

    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderRecord& record = *colliders[i];
        Collider& collider = *record.collider;
        const Transform& t = collider.GetTransform();
        const bool trigger = collider.isTrigger && !record.controller;
        const int layer = collider.GetGameObject().GetLayer();
        if (trigger != record.trigger || layer != record.layer) {
            // The role in the world changed: take the collider out and put it back.
            BodyRecord* body = record.body;
            Detach(record);
            UnindexLayer(record);
            record.trigger = trigger;
            record.layer = layer;
            IndexLayer(record);
            Attach(record, body);
            // Attach has already refreshed the shape, pose and version, so the remaining checks
            // are not needed.
            continue;
        }
        const ColliderShape shape = collider.GetShape();
        const Vector3 scale = AbsScale(t);
        if (!record.built.Matches(shape, scale)) {
            // The old shape is kept until this block ends, because the library object or the
            // compound points at it until the new one is set.
            std::unique_ptr<btCollisionShape> old = std::move(record.shape);
            BuildShape(record);
            if (record.object) {
                const bool wasInWorld = record.inWorld;
                // Taking the object out drops contacts computed with the old shape; adding it back
                // finds its pairs again from the new bounds.
                if (wasInWorld) world.removeCollisionObject(record.object.get());
                record.object->setCollisionShape(record.shape.get());
                record.object->setWorldTransform(ColliderWorldTransform(record));
                if (wasInWorld) {
                    world.addCollisionObject(record.object.get(), btBroadphaseProxy::DefaultFilter,
                                             btBroadphaseProxy::AllFilter);
                }
            } else if (record.body) {
                RebuildCompound(*record.body);
            }
            record.version = t.GetChangeVersion();
            continue;
        }
        // The version tells whether the transform changed since it was last applied, so colliders
        // that stay put cost one comparison.
        if (t.GetChangeVersion() == record.version) continue;
        record.version = t.GetChangeVersion();
        if (record.object) {
            PlaceOwnObject(record);
        } else if (record.body && record.childIndex >= 0 && record.body->compound) {
            // A child moved relative to its body (or the body moved, which changes nothing here).
            const btTransform local = ChildLocalTransform(record, *record.body);
            const btTransform& existing = record.body->compound->getChildTransform(record.childIndex);
            // Two rows of a rotation fix the third, so comparing two is enough. The tolerance
            // absorbs rounding, which would otherwise update children whenever their body moves.
            if (!(local.getOrigin() - existing.getOrigin()).fuzzyZero() ||
                !(local.getBasis()[0] - existing.getBasis()[0]).fuzzyZero() ||
                !(local.getBasis()[1] - existing.getBasis()[1]).fuzzyZero()) {
                record.body->compound->updateChildTransform(record.childIndex, local, true);
            }
        }
    }
    for (auto& owned : bodies) {
        BodyRecord& body = *owned;
        const Transform& t = body.rigidbody->GetTransform();
        const int layer = body.rigidbody->GetGameObject().GetLayer();
        if (layer != body.layer) {
            body.layer = layer;
            if (body.inWorld) {
                // Pairs accepted under the old layer are dropped and filtered again under the new
                // one.
                world.removeRigidBody(body.body.get());
                world.addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
                if (!body.rigidbody->useGravity) body.body->setGravity(btVector3(0, 0, 0));
            }
        }
        // Step stores the version after writing a pose back, so a difference here means that
        // something other than the simulation moved the object.
        if (t.GetChangeVersion() != body.version) {
            body.version = t.GetChangeVersion();
            PlaceBody(body);
        }
    }
    syncedFrame = Time::GetFrameCount();
    syncedStep = stepCount;
    structureDirty = false;
}

// ---- stepping -------------------------------------------------------------------------------

void WorldState::Step(float dt) {
    // Called directly rather than through SyncIfNeeded, so changes made since a query in the same
    // frame still reach this step.
    SyncAll();
    for (auto& owned : bodies) {
        BodyRecord& record = *owned;
        if (!record.hasMovePosition && !record.hasMoveRotation) continue;
        btRigidBody& body = *record.body;
        // Starting from the current pose lets a lone MovePosition keep the rotation, and a lone
        // MoveRotation keep the position.
        btTransform pose = body.getWorldTransform();
        if (record.hasMovePosition) pose.setOrigin(ToBt(record.movePosition));
        if (record.hasMoveRotation) pose.setRotation(ToBt(Quaternion::Normalize(record.moveRotation)));
        body.setWorldTransform(pose);
        // A dynamic body jumps to the target without gaining speed; a kinematic one keeps its
        // earlier pose, from which the library derives the velocity of the move.
        if (!record.isKinematic) body.setInterpolationWorldTransform(pose);
        body.activate(true);
        if (record.inWorld) world.updateSingleAabb(&body);
    }

    // Zero substeps makes the library advance by exactly `dt` in one step, without saving up time
    // or interpolating.
    world.stepSimulation(dt, 0, dt);
    // The new count no longer equals `syncedStep`, so the first query after this step syncs again.
    ++stepCount;

    for (auto& owned : bodies) {
        BodyRecord& record = *owned;
        const bool moved = record.hasMovePosition || record.hasMoveRotation;
        record.hasMovePosition = false;
        record.hasMoveRotation = false;
        const btRigidBody& body = *record.body;
        // Sleeping bodies and kinematic ones without a pending move kept their pose, so their
        // transforms are left untouched.
        if (!moved && (record.isKinematic || !body.isActive())) continue;
        Transform& t = record.rigidbody->GetTransform();
        const btTransform& pose = body.getWorldTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), Quaternion::Normalize(FromBt(pose.getRotation())));
        // Without this the next sync would take the simulation's own write for a move by code, and
        // would place and wake the body again.
        record.version = t.GetChangeVersion();
    }

    // Last, so that trigger handlers see transforms that already hold the results of this step.
    CollectTriggerPairs();
}

// Builds the sorted set of touching trigger pairs from the library's contacts, compares it with
// the previous set and reports the differences.
void WorldState::CollectTriggerPairs() {
    current.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int contacts = manifold->getNumContacts();
        if (contacts == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Triggers have their own library object, so an object marked as a body is on the solid
        // side.
        const bool t0 = o0->getUserIndex() == kKindCollider &&
                        static_cast<const ColliderRecord*>(o0->getUserPointer())->trigger;
        const bool t1 = o1->getUserIndex() == kKindCollider &&
                        static_cast<const ColliderRecord*>(o1->getUserPointer())->trigger;
        if (!t0 && !t1) continue;
        for (int j = 0; j < contacts; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // The library also keeps points of shapes that are merely close; a positive distance
            // is a gap, not a touch.
            if (point.getDistance() > 0.0f) continue;
            // Looked up per contact point, since a single manifold against a body can hold points
            // on different child colliders.
            ColliderRecord* a = ColliderOf(o0, point.m_index0);
            ColliderRecord* b = ColliderOf(o1, point.m_index1);
            if (!a || !b || a == b) continue;
            // The earlier registered collider goes first, so serials 7 and 3 are stored as (3, 7)
            // and a pair has one form whichever side the library lists first.
            if (b->serial < a->serial) std::swap(a, b);
            current.push_back({a, b});
        }
    }
    // Several points can give the same pair. Sorting puts the duplicates side by side for `unique`
    // and is also what the binary searches below rely on.
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());

    const std::size_t first = events.size();
    // Ends first, then beginnings, each in a stable order.
    for (const TriggerPair& pair : touching) {
        if (!std::binary_search(current.begin(), current.end(), pair)) {
            events.push_back({Handle<Collider>(pair.a->collider), Handle<Collider>(pair.b->collider), false});
        }
    }
    for (const TriggerPair& pair : current) {
        if (!std::binary_search(touching.begin(), touching.end(), pair)) {
            events.push_back({Handle<Collider>(pair.a->collider), Handle<Collider>(pair.b->collider), true});
        }
    }
    // Swapped before any handler runs, so that a handler which disables a collider finds its pairs
    // in `touching`. Both lists keep their memory for the next step.
    touching.swap(current);
    DispatchEvents(first);
}

// Delivers the events from `first` up to the size at entry. A handler may cause a nested dispatch,
// which appends its own events behind these and delivers them itself.
void WorldState::DispatchEvents(std::size_t first) {
    const std::size_t end = events.size();
    ++dispatchDepth;
    for (std::size_t i = first; i < end; ++i) {
        // Copies: a nested dispatch may append and move the list.
        Handle<Collider> a = events[i].a;
        Handle<Collider> b = events[i].b;
        const bool enter = events[i].enter;
        Collider* ca = a.Get();
        Collider* cb = b.Get();
        // A destroyed collider resolves to null, and its event is dropped for both sides.
        if (!ca || !cb) continue;
        if (enter) {
            // A contact that ended while earlier events ran (a side was disabled) is not begun.
            if (!ca->record || !cb->record) continue;
            TriggerPair pair{ca->record, cb->record};
            // The records are read afresh and may carry new serials, so the order the search needs
            // is restored.
            if (pair.b->serial < pair.a->serial) std::swap(pair.a, pair.b);
            if (!std::binary_search(touching.begin(), touching.end(), pair)) continue;
        }
        DispatchTrigger(*ca, *cb, enter);
        // Resolved again, because the handlers of the first side may have destroyed either
        // collider.
        if (Collider* still = b.Get()) {
            if (Collider* other = a.Get()) DispatchTrigger(*still, *other, enter);
        }
    }
    --dispatchDepth;
    // An outer dispatch still reads the list by index, so just the outermost one may empty it.
    if (dispatchDepth == 0) events.clear();
}

// Calls the handlers on the collider's own object, then those on its body's object if that is
// another one. With a collider on a child and the body on the parent, both hear of it.
void WorldState::DispatchTrigger(Collider& self, Collider& other, bool enter) {
    Handle<Collider> otherHandle(other);
    auto callAll = [&](GameObject& object) {
        Handle<GameObject> alive(object);
        // Indexing with the size read anew on each pass tolerates handlers that add or remove
        // components; an iterator could be left dangling.
        for (std::size_t i = 0; i < object.GetComponents().size(); ++i) {
            if (!alive || !otherHandle) return;
            Component& component = *object.GetComponents()[i];
            if (enter) {
                ComponentCalls::TriggerEnter(component, other);
            } else {
                ComponentCalls::TriggerExit(component, other);
            }
        }
    };
    Handle<Collider> selfHandle(self);
    GameObject& own = self.GetGameObject();
    Rigidbody* body = self.GetAttachedRigidbody();
    // Found before the first handler runs, as a handler may detach the collider from its body; the
    // handle notices if the body's object is destroyed.
    Handle<GameObject> bodyObject(body ? &body->GetGameObject() : nullptr);
    callAll(own);
    if (bodyObject && bodyObject.Get() != &own && selfHandle) callAll(*bodyObject);
}

// Ends the contacts of a collider that is leaving and reports them. The record must still be
// alive, because the events are made from its collider pointer.
void WorldState::DropTriggerPairs(ColliderRecord& record) {
    const std::size_t first = events.size();
    auto it = touching.begin();
    while (it != touching.end()) {
        if (it->a == &record || it->b == &record) {
            events.push_back({Handle<Collider>(it->a->collider), Handle<Collider>(it->b->collider), false});
            // Erasing in place keeps the list sorted for the binary searches.
            it = touching.erase(it);
        } else {
            ++it;
        }
    }
    // Handlers run after the loop because they may change `touching`, which would invalidate the
    // iterator.
    if (events.size() > first) DispatchEvents(first);
}

}  // namespace PhysicsDetail

// ---- the system -----------------------------------------------------------------------------

using namespace PhysicsDetail;

namespace {

// The library's allocator is the process's, set once before the first library world is made.
bool InstallLibraryAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(&LibraryAlloc, &LibraryFree);
        return true;
    }();
    return installed;
}

}  // namespace

// The comma expression installs the allocator before WorldState is built, whose library members
// allocate during construction. Switching later would free blocks with a different allocator than
// the one that made them.
PhysicsWorld::PhysicsWorld() : state((InstallLibraryAllocator(), std::make_unique<WorldState>())) {
    EngineSystems::Add(this);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return World::Current().Get<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    // A step of zero or negative length is skipped entirely: no sync, no trigger reports and no
    // change of the step count.
    if (fixedDeltaTime <= 0.0f) return;
    state->Step(fixedDeltaTime);
}

int PhysicsWorld::GetColliderCount() const {
    // Counts registered colliders, including triggers and character controllers.
    return static_cast<int>(state->colliders.size());
}
int PhysicsWorld::GetBodyCount() const {
    return static_cast<int>(state->bodies.size());
}
int PhysicsWorld::GetTriggerPairCount() const {
    // Two colliders count as one pair, however many contact points they share.
    return static_cast<int>(state->touching.size());
}
std::uint64_t PhysicsWorld::GetStepCount() const {
    return state->stepCount;
}

namespace {

// Detaches a collider's record from the simulation and drops it from the list (swap-and-pop).
void RemoveRecord(WorldState& state, ColliderRecord& record) {
    // Detach and UnindexLayer drop the library's and the lists' pointers to the record, which must
    // happen before `pop_back` frees it.
    state.Detach(record);
    state.UnindexLayer(record);
    const std::size_t index = record.index;
    auto& list = state.colliders;
    if (index + 1 != list.size()) {
        // Removing index 1 of 4 moves the last record into slot 1 and corrects its stored index.
        // List order changes, which is why trigger reports are ordered by serial instead.
        std::swap(list[index], list.back());
        list[index]->index = index;
    }
    list.pop_back();
    state.structureDirty = true;
}

}  // namespace

void PhysicsWorld::Register(Collider& collider) {
    // Registering twice is harmless: the existing record stays.
    if (collider.record) return;
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.collider = &collider;
    record.controller = dynamic_cast<CharacterController*>(&collider);
    record.trigger = collider.isTrigger && !record.controller;
    record.layer = collider.GetGameObject().GetLayer();
    record.index = state->colliders.size();
    // Serials start at 1 and are not reused, so a collider registered again sorts after those
    // already present.
    record.serial = ++state->nextSerial;
    state->colliders.push_back(std::move(owned));
    state->IndexLayer(record);
    collider.record = &record;
    // The collider joins its body right away; Attach also builds the shape and adds the library
    // object where one is needed.
    state->Attach(record, WorldState::FindBody(collider));
    state->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderRecord* record = collider.record;
    if (!record) return;
    // Cleared first: handlers of the leave reports below may disable or destroy it again.
    collider.record = nullptr;
    // Done while the record still exists. A handler that registers the collider again gives it a
    // new record; the old one is removed below through the saved pointer.
    state->DropTriggerPairs(*record);
    RemoveRecord(*state, *record);
}

// Removes the collider like Unregister, but erases its trigger pairs silently, so no handler runs
// and the other side gets no exit.
void PhysicsWorld::Forget(Collider& collider) {
    ColliderRecord* record = collider.record;
    if (!record) return;
    collider.record = nullptr;
    auto& pairs = state->touching;
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [&](const TriggerPair& p) { return p.a == record || p.b == record; }),
                pairs.end());
    RemoveRecord(*state, *record);
}

void PhysicsWorld::Register(Rigidbody& rigidbody) {
    if (rigidbody.record) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& record = *owned;
    record.rigidbody = &rigidbody;
    // Gives the body a shape until its solids are attached, and again whenever it has none left.
    record.placeholder = std::make_unique<btSphereShape>(0.1f);
    // No motion state is passed, because Step reads and writes the body's pose directly.
    btRigidBody::btRigidBodyConstructionInfo info(Mathf::Max(rigidbody.mass, 1e-7f), nullptr,
                                                  record.placeholder.get());
    record.body = std::make_unique<btRigidBody>(info);
    // Set before the body is added, as the pair filter reads both as soon as bounding boxes
    // overlap.
    record.body->setUserPointer(&record);
    record.body->setUserIndex(kKindBody);
    record.layer = rigidbody.GetGameObject().GetLayer();
    const btTransform pose = PoseOf(rigidbody.GetTransform());
    record.body->setWorldTransform(pose);
    record.body->setInterpolationWorldTransform(pose);
    record.version = rigidbody.GetTransform().GetChangeVersion();
    record.index = state->bodies.size();
    state->bodies.push_back(std::move(owned));
    rigidbody.record = &record;
    state->ApplyBodySettings(record, true);
    state->world.addRigidBody(record.body.get(), btBroadphaseProxy::DefaultFilter,
                              btBroadphaseProxy::AllFilter);
    record.inWorld = true;
    if (!rigidbody.useGravity) record.body->setGravity(btVector3(0, 0, 0));
    // Colliders of the object and its descendants move into the body at the next sync.
    state->attachmentsDirty = true;
    state->structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody, BodyRemoval removal) {
    BodyRecord* record = rigidbody.record;
    if (!record) return;
    // Cleared first so that FindBody passes over this body when its colliders look for a new one.
    rigidbody.record = nullptr;
    // Its colliders leave the body at once. While the component is whole (disabled, destroyed
    // at the end of a frame) they join the next body up the hierarchy, or become static, now;
    // from its destructor its object may be half torn down, so they stay static until the next
    // sync attaches them again.
    std::vector<ColliderRecord*> members = record->solids;
    members.insert(members.end(), record->triggers.begin(), record->triggers.end());
    for (ColliderRecord* member : members) {
        // Detaching the last solid puts the body back on its placeholder, so no compound refers to
        // the shapes that move on.
        state->Detach(*member);
        state->Attach(*member, removal == BodyRemoval::ComponentWhole
                                   ? WorldState::FindBody(*member->collider)
                                   : nullptr);
    }
    if (removal == BodyRemoval::InDestructor) state->attachmentsDirty = true;
    // The library must let go of the body before `pop_back` destroys the record that owns it.
    if (record->inWorld) state->world.removeRigidBody(record->body.get());
    record->inWorld = false;
    const std::size_t index = record->index;
    auto& list = state->bodies;
    if (index + 1 != list.size()) {
        std::swap(list[index], list.back());
        list[index]->index = index;
    }
    list.pop_back();
    state->structureDirty = true;
}

}  // namespace Engine
