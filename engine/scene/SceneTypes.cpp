/*
 * Registers the three core scene classes with `TypeRegistry`, the `Component` base ahead of
 * `Transform`, which derives from it.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/core/Type.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void RegisterSceneTypes() {
    TypeRegistry::Register<GameObject>();
    TypeRegistry::Register<Component>();
    TypeRegistry::Register<Transform>();
}

}  // namespace Engine
