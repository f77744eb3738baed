/*
 * Turns a component's calls into operations on a Bullet rigid body that the physics world holds.
 * Enabling registers the component, and disabling, destroying or destruction removes it; between
 * those, the shared `record` leads to the library body. Calls that push or set velocity go through
 * `Dynamic` and do nothing for kinematic or unregistered bodies, while getters need only a record.
 * Relative and explosion pushes are reduced to the world-space force methods, and moves are left
 * in the record for the next physics step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Field.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {
// The library body of a dynamic body in the world, or null (kinematic or not in the world).
btRigidBody* Dynamic(BodyRecord* record) {
    // Both the record's flag and the component's own must say dynamic, so a component switched to
    // kinematic stops taking forces even while its record still says otherwise.
    if (!record || record->isKinematic || !record->rigidbody || record->rigidbody->isKinematic)
        return nullptr;
    return record->body.get();
}
}  // namespace

Rigidbody::~Rigidbody() {
    // The check also avoids `Get()`, which would make a simulation on first call, when there is
    // nothing to remove.
    if (record) PhysicsWorld::Get().RemoveBody(*this, PhysicsWorld::BodyRemoval::InDestructor);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::Get().RemoveBody(*this, PhysicsWorld::BodyRemoval::ComponentWhole);
}
void Rigidbody::OnDestroy() {
    PhysicsWorld::Get().RemoveBody(*this, PhysicsWorld::BodyRemoval::ComponentWhole);
}

Vector3 Rigidbody::GetVelocity() const {
    return record ? FromBt(record->body->getLinearVelocity()) : Vector3::Zero();
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (btRigidBody* body = Dynamic(record)) {
        body->setLinearVelocity(ToBt(value));
        // A sleeping body is not integrated, so without waking it the new velocity would not move
        // it.
        body->activate(true);
    }
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return record ? FromBt(record->body->getAngularVelocity()) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (btRigidBody* body = Dynamic(record)) {
        // Bullet does not apply the angular factor when velocity is set directly; multiplying here
        // keeps an axis with factor 0 from spinning.
        body->setAngularVelocity(ToBt(value) * body->getAngularFactor());
        body->activate(true);
    }
}

Vector3 Rigidbody::GetPosition() const {
    return record ? FromBt(record->body->getWorldTransform().getOrigin()) : GetTransform().GetPosition();
}

Quaternion Rigidbody::GetRotation() const {
    return record ? FromBt(record->body->getWorldTransform().getRotation()) : GetTransform().GetRotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* body = Dynamic(record);
    if (!body) return;
    body->activate(true);
    const btVector3 f = ToBt(force);
    // The floor keeps a zero or negative mass from cancelling or reversing the mass-free modes.
    // Bullet divides by mass, so for a mass of 2 an acceleration of 10 is passed as a force of 20.
    const float m = Mathf::Max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(f * m);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(f * m);
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(GetRotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* body = Dynamic(record);
    if (!body) return;
    body->activate(true);
    const btVector3 t = ToBt(torque);
    // The mass-free modes need the world inertia: I = R · diag(local) · Rᵀ.
    auto inertiaTimes = [body](const btVector3& v) {
        // Inertia is stored along the body's own axes, so the vector is turned into them, scaled
        // per axis and turned back. Unrotated, with inertia (1, 2, 3), (0, 4, 0) becomes (0, 8,
        // 0).
        const btMatrix3x3& basis = body->getWorldTransform().getBasis();
        const btVector3 local = basis.transpose() * v;
        return basis * (local * body->getLocalInertia());
    };
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body->applyTorque(inertiaTimes(t));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Adding to the velocity needs no inertia, but the angular factor must be applied by
            // hand.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(GetRotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* body = Dynamic(record);
    if (!body) return;
    body->activate(true);
    const btVector3 f = ToBt(force);
    // Bullet expects the offset from the centre of mass in world axes, not a world point; a zero
    // arm gives no spin.
    const btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
    const float m = Mathf::Max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        // Scaling by mass frees only the linear part from mass; the spin still depends on inertia.
        case ForceMode::Acceleration:
            body->applyForce(f * m, arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(f * m, arm);
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    btRigidBody* body = Dynamic(record);
    if (!body) return;
    btVector3 lo;
    btVector3 hi;
    body->getAabb(lo, hi);
    const Bounds box = Bounds::FromMinMax(FromBt(lo), FromBt(hi));
    const Vector3 nearest = box.ClosestPoint(position);
    const float distance = Vector3::Distance(nearest, position);
    if (radius > 0.0f && distance > radius) return;
    // Falloff is linear: force 100, radius 10 and distance 4 give 60. A radius of zero or less
    // means full strength at any distance.
    const float strength = radius > 0.0f ? explosionForce * (1.0f - distance / radius) : explosionForce;
    // Lowering the source tilts the push upward without changing the falloff, which was measured
    // from the real position.
    const Vector3 source = position - Vector3::Up() * upwardsModifier;
    Vector3 direction = (nearest - source).Normalized();
    // A source on the nearest point gives no direction, so the box centre is tried, then straight
    // up.
    if (direction.SqrMagnitude() == 0.0f) direction = (box.center - source).Normalized();
    if (direction.SqrMagnitude() == 0.0f) direction = Vector3::Up();
    AddForceAtPosition(direction * strength, nearest, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!record) return;
    // Only stored here, so a second call before the step replaces the first. Kinematic bodies are
    // accepted too.
    record->hasMovePosition = true;
    record->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!record) return;
    record->hasMoveRotation = true;
    record->moveRotation = rotation;
}

void Rigidbody::Sleep() {
    btRigidBody* body = Dynamic(record);
    if (!body) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Forces gathered since the last step would otherwise act once the body wakes.
    body->clearForces();
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Dynamic(record)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return record && record->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::VisitFields(FieldVisitor& visit) {
    visit.Field("mass", mass);
    visit.Field("drag", drag);
    visit.Field("angularDrag", angularDrag);
    visit.Field("useGravity", useGravity);
    visit.Field("isKinematic", isKinematic);
    visit.Field("freezeRotation", freezeRotation);
    Super::VisitFields(visit);
}

}  // namespace Engine
