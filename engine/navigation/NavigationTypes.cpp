/*
 * Registers the navigation classes with the type registry; a further class that files should name
 * needs its own line here.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/core/Type.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSettings.h"

namespace Engine {

void RegisterNavigationTypes() {
    TypeRegistry::Register<NavMeshAgent>();
    TypeRegistry::Register<NavMeshSettings>();
    TypeRegistry::Register<NavMeshData>();
}

}  // namespace Engine
