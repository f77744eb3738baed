/*
 * Connects the rigid body component to its record in the physics world. Enabling registers it,
 * while disabling or destroying unregisters it; in between, most calls act directly on the library
 * body. Without a record, getters return zero or the transform's pose, and commands do nothing.
 * The public settings are plain fields that the world compares and applies when it syncs, so
 * changing one takes effect then. Angles are degrees on this side and radians in the library.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Field.h"
#include "engine/physics2d/Physics2DInternal.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/Transform.h"

namespace Engine {

using namespace Physics2DDetail;

namespace {
// The library body of a dynamic body in the world, or null.
b2Body* Dynamic(BodyRecord* record) {
    if (!record || !record->body || record->body->GetType() != b2_dynamicBody) return nullptr;
    return record->body;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // The check avoids asking for the physics world when the component has already been
    // unregistered.
    if (record) PhysicsWorld2D::Get().State().Unregister(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D::Get().State().Register(*this);
}
void Rigidbody2D::OnDisable() {
    PhysicsWorld2D::Get().State().Unregister(*this);
}
void Rigidbody2D::OnDestroy() {
    PhysicsWorld2D::Get().State().Unregister(*this);
}

Vector2 Rigidbody2D::GetVelocity() const {
    return record ? FromB2(record->body->GetLinearVelocity()) : Vector2::Zero();
}

void Rigidbody2D::SetVelocity(const Vector2& value) {
    // Static bodies are left out, since they have no velocity to set.
    if (record && record->body->GetType() != b2_staticBody) record->body->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::GetAngularVelocity() const {
    return record ? record->body->GetAngularVelocity() * Mathf::kRad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (record && record->body->GetType() != b2_staticBody) {
        record->body->SetAngularVelocity(degreesPerSecond * Mathf::kDeg2Rad);
    }
}

Vector2 Rigidbody2D::GetPosition() const {
    // This is the simulated pose, which can differ from the transform until a sync or step brings
    // the two together.
    if (record) return FromB2(record->body->GetPosition());
    const Vector3 p = GetTransform().GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::GetRotation() const {
    return (record ? record->body->GetAngle() : PoseOf(GetTransform()).angle) * Mathf::kRad2Deg;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    b2Body* body = Dynamic(record);
    if (!body) return;
    // An impulse changes velocity by impulse over mass, so a stale mass would give the wrong push:
    // an impulse of 6 on mass 3 adds 2.
    if (record->massDirty) World().UpdateMass(*record);
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(const Vector2& force, ForceMode2D mode) {
    b2Body* body = Dynamic(record);
    if (!body) return;
    // Only the direction is converted here; AddForce then refreshes the mass and picks the mode.
    AddForce(FromB2(body->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode) {
    b2Body* body = Dynamic(record);
    if (!body) return;
    // UpdateMass also renews the centre of mass, from which the lever arm to the point is
    // measured.
    if (record->massDirty) World().UpdateMass(*record);
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    } else {
        body->ApplyForce(ToB2(force), ToB2(position), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = Dynamic(record);
    if (!body) return;
    if (record->massDirty) World().UpdateMass(*record);
    if (mode == ForceMode2D::Impulse) {
        body->ApplyAngularImpulse(torque, true);
    } else {
        body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::MovePosition(const Vector2& position) {
    if (!record) return;
    // Only stored here and consumed by the next step, so the last of several calls before it wins.
    record->hasMovePosition = true;
    record->movePosition = position;
}

void Rigidbody2D::MoveRotation(float angle) {
    if (!record) return;
    record->hasMoveRotation = true;
    // Kept in degrees; the step converts it.
    record->moveRotation = angle;
}

void Rigidbody2D::Sleep() {
    if (record) record->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (record) record->body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    return record && !record->body->IsAwake();
}

void Rigidbody2D::VisitFields(FieldVisitor& visit) {
    visit.Field("bodyType", bodyType);
    visit.Field("mass", mass);
    visit.Field("linearDrag", linearDrag);
    visit.Field("angularDrag", angularDrag);
    visit.Field("gravityScale", gravityScale);
    visit.Field("freezeRotation", freezeRotation);
    Super::VisitFields(visit);
}

}  // namespace Engine
