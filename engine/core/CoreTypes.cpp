/*
 * Puts the two root object classes into the type registry.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Handle.h"
#include "engine/core/Type.h"

namespace Engine {

void RegisterCoreTypes() {
    TypeRegistry::Register<Object>();
    TypeRegistry::Register<SceneObject>();
}

}  // namespace Engine
