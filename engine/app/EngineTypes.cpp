#include "engine/app/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Template.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/present/UiPresentTypes.h"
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
    RegisterAnimationAudioTweenTypes();
    RegisterPhysicsTypes();
    RegisterUiPresentTypes();
}

}  // namespace Engine
