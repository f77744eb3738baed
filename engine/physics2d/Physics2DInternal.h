#pragma once

// Private to the 2D physics sources: the library world and the per-component records.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Engine {

class Transform;

namespace Physics2DDetail {

inline b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

/// Position in the x-y plane and angle about z (radians) of a transform.
struct Pose2D {
    Vector2 position;
    float angle = 0.0f;
};
[[nodiscard]] Pose2D PoseOf(const Transform& transform);

struct BodyRecord;

struct ColliderRecord {
    Collider2D* collider = nullptr;
    BodyRecord* body = nullptr;
    b2Body* ownBody = nullptr;  // static body of a collider without a rigid body
    std::array<b2Fixture*, 3> fixtures{};
    int fixtureCount = 0;
    // What the fixtures were built from.
    Collider2DShape built;
    Vector2 builtScale;
    Pose2D builtLocal;  // placement relative to the body the fixtures are on
    bool builtTrigger = false;
    bool valid = false;
    std::uint32_t version = 0;
    std::size_t index = 0;

    [[nodiscard]] b2Body* Host() const;
};

struct BodyRecord {
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    std::vector<ColliderRecord*> colliders;
    std::uint32_t version = 0;
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float mass = -1.0f;
    float linearDrag = -1.0f;
    float angularDrag = -1.0f;
    float gravityScale = -1.0f;
    bool freezeRotation = false;
    bool massDirty = true;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector2 movePosition;
    float moveRotation = 0.0f;  // degrees
    std::size_t index = 0;
};

struct WorldState {
    WorldState();
    ~WorldState();

    b2World world;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    bool queriesHitTriggers = true;
    std::int64_t syncedFrame = -1;
    std::uint64_t syncedStep = ~0ull;
    std::uint64_t stepCount = 0;
    bool structureDirty = true;
    bool attachmentsDirty = true;

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);

    void SyncIfNeeded();
    void SyncAll();
    void Step(float dt);

    [[nodiscard]] static BodyRecord* FindBody(const Collider2D& collider);
    void Attach(ColliderRecord& record, BodyRecord* body);
    void Detach(ColliderRecord& record);
    void BuildFixtures(ColliderRecord& record);
    void DestroyFixtures(ColliderRecord& record);
    void ApplyBodySettings(BodyRecord& record, bool force);
    void UpdateMass(BodyRecord& record);
    [[nodiscard]] Pose2D LocalPose(const ColliderRecord& record) const;
};

[[nodiscard]] WorldState& World();

}  // namespace Physics2DDetail
}  // namespace Engine
