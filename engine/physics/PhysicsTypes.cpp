/*
 * Passes the collider classes, the character controller and the rigid body to the type registry,
 * one call per class, and keeps no state of its own.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Type.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Collider>();
    TypeRegistry::Register<BoxCollider>();
    TypeRegistry::Register<SphereCollider>();
    TypeRegistry::Register<CapsuleCollider>();
    TypeRegistry::Register<CharacterController>();
    TypeRegistry::Register<Rigidbody>();
}

}  // namespace Engine
