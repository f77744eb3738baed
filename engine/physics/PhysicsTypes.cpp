#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Type.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Collider>();
    TypeRegistry::Register<BoxCollider>();
    TypeRegistry::Register<SphereCollider>();
    TypeRegistry::Register<CapsuleCollider>();
    TypeRegistry::Register<CharacterController>();
    TypeRegistry::Register<Rigidbody>();

    TypeRegistry::Register<Collider2D>();
    TypeRegistry::Register<BoxCollider2D>();
    TypeRegistry::Register<CircleCollider2D>();
    TypeRegistry::Register<CapsuleCollider2D>();
    TypeRegistry::Register<Rigidbody2D>();

    TypeRegistry::Register<NavMeshAgent>();
    TypeRegistry::Register<NavMeshSettings>();
    TypeRegistry::Register<NavMeshData>();
}

}  // namespace Engine
