#include "engine/app/EngineTypes.h"

#include "engine/assets/Template.h"
#include "engine/core/Type.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<Object>();
    TypeRegistry::Register<SceneObject>();
    TypeRegistry::Register<GameObject>();
    TypeRegistry::Register<Component>();
    TypeRegistry::Register<Transform>();
    TypeRegistry::Register<Template>();
    RegisterSceneLoaders();
    // Subsystem registrations are added here as the subsystems land.
}

}  // namespace Engine
