/*
 * Ties colliders to the physics world and describes their geometry. Enabling registers a collider,
 * disabling or destroying it unregisters it, and the destructor drops whatever record is left.
 * Each concrete collider copies its fields into a ColliderShape, which stays in local space.
 * GetBounds reads that shape and applies the transform's position, rotation and scale at the time
 * of the call, so it needs no registration.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Field.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

Vector3 Abs(const Vector3& v) {
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}

// Half sizes along world axes of a box with local half sizes `half` turned by `rotation`.
Vector3 RotatedExtents(const Quaternion& rotation, const Vector3& half) {
    // Each half axis is turned by itself and the absolute results are summed, which gives the
    // tightest world box. Half sizes (1, 2, 3) turned 90 degrees about z give (0, 1, 0), (2, 0, 0)
    // and (0, 0, 3), so (2, 1, 3).
    const Vector3 x = Abs(rotation * Vector3{half.x, 0.0f, 0.0f});
    const Vector3 y = Abs(rotation * Vector3{0.0f, half.y, 0.0f});
    const Vector3 z = Abs(rotation * Vector3{0.0f, 0.0f, half.z});
    return x + y + z;
}

}  // namespace

Collider::~Collider() {
    // The world holds a reference to this object while a record exists, so it must let go before
    // the memory is freed.
    if (record) PhysicsWorld::Get().Forget(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}
void Collider::OnDisable() {
    PhysicsWorld::Get().Unregister(*this);
}
void Collider::OnDestroy() {
    PhysicsWorld::Get().Unregister(*this);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        for (const auto& component : t->GetGameObject().GetComponents()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            // A disabled body does not end the search; an enabled one further up the hierarchy can
            // still be found.
            if (body && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

Bounds Collider::GetBounds() const {
    const Transform& t = GetTransform();
    const ColliderShape s = GetShape();
    const Vector3 scale = Abs(t.GetLossyScale());
    if (dynamic_cast<const CharacterController*>(this) != nullptr) {
        // Upright whatever the rotation: see CharacterController.
        const float r = s.radius * Mathf::Max(scale.x, scale.z);
        // The height never drops below the two caps, so a flat scale leaves a sphere of radius r.
        const float h = Mathf::Max(s.height * scale.y, 2.0f * r);
        // The centre uses the signed scale, so a mirrored object moves its offset to the other
        // side, while the extents use absolute values.
        return {t.GetPosition() + Vector3::Scale(s.center, t.GetLossyScale()), {r, h * 0.5f, r}};
    }
    const Quaternion rotation = t.GetRotation();
    const Vector3 worldCenter = t.TransformPoint(s.center);
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return {worldCenter, RotatedExtents(rotation, Vector3::Scale(Abs(s.size), scale) * 0.5f)};
        case ColliderShape::Kind::Sphere: {
            const float r = s.radius * Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z));
            return {worldCenter, {r, r, r}};
        }
        case ColliderShape::Kind::Capsule: {
            // An out-of-range direction is clamped, because it indexes the vectors below.
            const int axis = Mathf::Clamp(s.direction, 0, 2);
            // The two axes across the height set the radius: for axis 1 these are 2 and 0.
            const float r = s.radius * Mathf::Max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 1
            // - 0.5 = 0.5. A height below twice the radius gives 0, a sphere.
            const float halfSegment = Mathf::Max(s.height * scale[axis] * 0.5f - r, 0.0f);
            Vector3 local;
            local[axis] = halfSegment;
            // Only the segment depends on the rotation; the caps add r in every direction.
            return {worldCenter, Abs(rotation * local) + Vector3{r, r, r}};
        }
    }
    // Reached only with a kind outside the enum: an empty box at the centre.
    return {worldCenter, {}};
}

void Collider::VisitFields(FieldVisitor& visit) {
    visit.Field("isTrigger", isTrigger);
    visit.Field("center", center);
    Super::VisitFields(visit);
}

ColliderShape BoxCollider::GetShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void BoxCollider::VisitFields(FieldVisitor& visit) {
    visit.Field("size", size);
    Super::VisitFields(visit);
}

ColliderShape SphereCollider::GetShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void SphereCollider::VisitFields(FieldVisitor& visit) {
    visit.Field("radius", radius);
    Super::VisitFields(visit);
}

ColliderShape CapsuleCollider::GetShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void CapsuleCollider::VisitFields(FieldVisitor& visit) {
    visit.Field("radius", radius);
    visit.Field("height", height);
    visit.Field("direction", direction);
    Super::VisitFields(visit);
}

}  // namespace Engine
