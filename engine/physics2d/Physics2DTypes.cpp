/*
 * Registers the 2D collider base, its three concrete shapes and the 2D rigid body with the type
 * registry, base before derived.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/core/Type.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Engine {

void RegisterPhysics2DTypes() {
    TypeRegistry::Register<Collider2D>();
    TypeRegistry::Register<BoxCollider2D>();
    TypeRegistry::Register<CircleCollider2D>();
    TypeRegistry::Register<CapsuleCollider2D>();
    TypeRegistry::Register<Rigidbody2D>();
}

}  // namespace Engine
