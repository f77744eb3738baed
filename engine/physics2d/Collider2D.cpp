/*
 * Connects the 2D collider components to the physics world and describes their shapes to it.
 * Enabling a collider registers it with the shared world state; disabling, destroying or
 * destructing it unregisters it. The concrete colliders copy their public fields into a plain
 * shape value, and hand the same fields to a visitor before the base class adds its own.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Field.h"
#include "engine/physics2d/Physics2DInternal.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

Collider2D::~Collider2D() {
    // The record starts null, so a collider that was never registered is destroyed without
    // touching the world.
    if (record) PhysicsWorld2D::Get().State().Unregister(*this);
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Get().State().Register(*this);
}
void Collider2D::OnDisable() {
    PhysicsWorld2D::Get().State().Unregister(*this);
}
void Collider2D::OnDestroy() {
    PhysicsWorld2D::Get().State().Unregister(*this);
}

// Searches from the collider's own object up to the root. A disabled or inactive body is passed
// over, so an enabled one further up can still be found.
Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        for (const auto& component : t->GetGameObject().GetComponents()) {
            auto* body = dynamic_cast<Rigidbody2D*>(component.get());
            if (body && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void Collider2D::VisitFields(FieldVisitor& visit) {
    visit.Field("isTrigger", isTrigger);
    visit.Field("offset", offset);
    Super::VisitFields(visit);
}

Collider2DShape BoxCollider2D::GetShape() const {
    // Fields that the kind has no use for keep their defaults, so a box still carries a radius of
    // 0.5.
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Box;
    s.offset = offset;
    s.size = size;
    return s;
}

void BoxCollider2D::VisitFields(FieldVisitor& visit) {
    visit.Field("size", size);
    Super::VisitFields(visit);
}

Collider2DShape CircleCollider2D::GetShape() const {
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Circle;
    s.offset = offset;
    s.radius = radius;
    return s;
}

void CircleCollider2D::VisitFields(FieldVisitor& visit) {
    visit.Field("radius", radius);
    Super::VisitFields(visit);
}

Collider2DShape CapsuleCollider2D::GetShape() const {
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Capsule;
    s.offset = offset;
    s.size = size;
    s.direction = direction;
    return s;
}

void CapsuleCollider2D::VisitFields(FieldVisitor& visit) {
    visit.Field("size", size);
    visit.Field("direction", direction);
    Super::VisitFields(visit);
}

}  // namespace Engine
