#pragma once

// Private to the physics sources: the library world and the records kept per component. Nothing
// outside engine/physics includes this header.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Engine {

class CharacterController;
class Rigidbody;
class Transform;

namespace PhysicsDetail {

// Which kind of record a library object's user pointer holds.
enum ObjectKind : int { kKindCollider = 1, kKindBody = 2 };

enum class Mobility : std::uint8_t { Static, Kinematic, Dynamic };

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// What a collider's library shape was built from; a difference means rebuild.
struct ShapeKey {
    ColliderShape shape;
    Vector3 scale;
    bool valid = false;

    [[nodiscard]] bool Matches(const ColliderShape& s, const Vector3& sc) const;
};

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    CharacterController* controller = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // Own library object: static colliders, triggers, character controllers. A solid collider of
    // a body has none: its shape is a child of the body's compound.
    std::unique_ptr<btCollisionObject> object;
    BodyRecord* body = nullptr;
    int childIndex = -1;
    ShapeKey built;
    std::uint32_t version = 0;
    int layer = 0;
    bool trigger = false;
    bool inWorld = false;
    std::size_t index = 0;     // in WorldState::colliders
    std::uint64_t serial = 0;  // registration order: fixes the order of trigger reports
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // shape of a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;  // compound children, by child index
    std::vector<ColliderRecord*> triggers;
    std::uint32_t version = 0;
    // Settings as last applied to the library body.
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    float dragStep = -1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    bool settingsApplied = false;
    bool inWorld = false;
    int layer = 0;
    // Pending MovePosition / MoveRotation, applied at the next step.
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation = Quaternion::Identity();
    std::size_t index = 0;  // in WorldState::bodies

    [[nodiscard]] Mobility GetMobility() const {
        return isKinematic ? Mobility::Kinematic : Mobility::Dynamic;
    }
};

// Decides which broadphase pairs the narrowphase looks at: solid pairs need a dynamic body,
// trigger pairs need one side that moves by simulation or a controller, layers must collide,
// and the parts of one body never pair with each other.
struct PairFilter final : btOverlapFilterCallback {
    struct WorldState* state = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct TriggerPair {
    ColliderRecord* a;
    ColliderRecord* b;
    friend bool operator==(const TriggerPair& x, const TriggerPair& y) { return x.a == y.a && x.b == y.b; }
    // By registration order, so reports come in the same order from run to run.
    friend bool operator<(const TriggerPair& x, const TriggerPair& y) {
        return x.a != y.a ? x.a->serial < y.a->serial : x.b->serial < y.b->serial;
    }
};

struct TriggerEvent {
    Handle<Collider> a;
    Handle<Collider> b;
    bool enter = true;
};

/// Calls `visit(layer)` for each layer `layerMask` selects, lowest first.
template <class Visit>
void ForEachLayerIn(int layerMask, Visit&& visit) {
    for (auto bits = static_cast<unsigned>(layerMask); bits != 0; bits &= bits - 1)
        visit(std::countr_zero(bits));
}

struct WorldState {
    WorldState();
    ~WorldState();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;

    // Settings.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::array<std::uint32_t, 32> ignoredLayers{};  // bit b of entry a: layers a and b do not collide

    // Synchronisation with transforms.
    std::int64_t syncedFrame = -1;
    std::uint64_t syncedStep = ~0ull;
    bool structureDirty = true;
    bool attachmentsDirty = true;
    std::uint64_t stepCount = 0;
    std::uint64_t nextSerial = 0;

    // Colliders by layer, for queries whose mask selects few of them (a sight cone's "Player"
    // among a hundred enemies): kept up to date as colliders come, go and change layer, in the
    // order they arrived on it.
    std::array<std::vector<ColliderRecord*>, 32> byLayer;

    // Trigger contacts.
    std::vector<TriggerPair> touching;  // sorted
    std::vector<TriggerPair> current;   // scratch of the step
    std::vector<TriggerEvent> events;   // scratch of the step
    int dispatchDepth = 0;

    // ---- records
    [[nodiscard]] ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) const;
    [[nodiscard]] BodyRecord* BodyOf(const btCollisionObject* object) const;
    [[nodiscard]] bool LayersCollide(int a, int b) const {
        return (ignoredLayers[a & 31] & (1u << (b & 31))) == 0;
    }

    /// How many colliders sit on the layers of `layerMask`.
    [[nodiscard]] std::size_t LayerPopulation(int layerMask) const;
    /// Files the record under its `layer` / takes it out of that layer's list.
    void IndexLayer(ColliderRecord& record) { byLayer[record.layer & 31].push_back(&record); }
    void UnindexLayer(ColliderRecord& record);

    // ---- keeping the library world in step with the components
    void SyncIfNeeded();
    void SyncAll();
    void ResolveAttachments();
    void Attach(ColliderRecord& record, BodyRecord* body);
    void Detach(ColliderRecord& record);
    void BuildShape(ColliderRecord& record);
    void AddOwnObject(ColliderRecord& record);
    void RemoveOwnObject(ColliderRecord& record);
    void RebuildCompound(BodyRecord& record);
    void ApplyBodySettings(BodyRecord& record, bool force);
    void RefreshAllPairs();
    void PlaceOwnObject(ColliderRecord& record);
    void PlaceBody(BodyRecord& record);
    [[nodiscard]] btTransform ChildLocalTransform(const ColliderRecord& record, const BodyRecord& body) const;
    [[nodiscard]] btTransform ColliderWorldTransform(const ColliderRecord& record) const;

    // ---- stepping
    void Step(float dt);
    void CollectTriggerPairs();
    void DispatchEvents(std::size_t first);
    void DispatchTrigger(Collider& self, Collider& other, bool enter);
    void DropTriggerPairs(ColliderRecord& record);

    [[nodiscard]] Mobility MobilityOf(const ColliderRecord& record) const;
    /// The enabled body the collider belongs to: on its object or the nearest ancestor.
    [[nodiscard]] static BodyRecord* FindBody(const Collider& collider);
};

// Filters shared by queries: layer mask and trigger policy, per collider.
[[nodiscard]] bool Accepts(const ColliderRecord& record, int layerMask, bool hitTriggers);
[[nodiscard]] bool ResolveHitTriggers(QueryTriggerInteraction triggers);

// Placement of a transform as a library transform (no scale).
[[nodiscard]] btTransform PoseOf(const Transform& transform);

}  // namespace PhysicsDetail
}  // namespace Engine
