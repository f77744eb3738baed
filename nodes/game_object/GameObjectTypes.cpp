/*
 * Registers the scene-object node types together with their display names and menu paths. One
 * function does it all: the shared component base goes first, then the current tasks, then the two
 * superseded ones, marked hidden. Most tasks take their path from a common group, and the rest
 * spell out a full descriptor.
 */
#include "nodes/game_object/GameObjectTypes.h"

#include "nodes/NodeRegistration.h"
#include "nodes/game_object/ComponentByNameTask.h"
#include "nodes/game_object/DestroyTask.h"
#include "nodes/game_object/GOAddCompTask.h"
#include "nodes/game_object/GOCreateObjectTask.h"
#include "nodes/game_object/GODestroyCompTask.h"
#include "nodes/game_object/GODestroyObjectTask.h"
#include "nodes/game_object/GODestroySelfTask.h"
#include "nodes/game_object/GOFindChildTask.h"
#include "nodes/game_object/GOFindClosestTask.h"
#include "nodes/game_object/GOFindTask.h"
#include "nodes/game_object/GOGetChildTask.h"
#include "nodes/game_object/GOGetDistanceTask.h"
#include "nodes/game_object/GOSetParentTask.h"
#include "nodes/game_object/InstantiateTask.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

void RegisterGameObjectTypes() {
    // GOAddCompTask and GODestroyCompTask derive from this base. It is registered as a plain type,
    // without a display name or menu path, ahead of both.
    Engine::TypeRegistry::Register<ComponentByNameTask>();
    // Used by the RegisterNodeInGroup calls below. The Activate and GetName paths repeat this text
    // in full, so a renamed group has to be changed there as well.
    constexpr const char* kGroup = "Tasks/Game Object";
    // The display name differs from the last part of the path, so the descriptor is written out
    // instead of using the group call.
    RegisterNode<GOActivateTask>({.name = "Activate Game Object", .path = "Tasks/Game Object/Activate"});
    RegisterNodeInGroup<GOAddCompTask>(kGroup, "Add Component");
    RegisterNodeInGroup<GODestroyCompTask>(kGroup, "Destroy Component");
    RegisterNodeInGroup<GOCreateObjectTask>(kGroup, "Create Object");
    RegisterNodeInGroup<GODestroyObjectTask>(kGroup, "Destroy Object");
    RegisterNodeInGroup<GODestroySelfTask>(kGroup, "Destroy Self");
    RegisterNodeInGroup<GODetachChildrenTask>(kGroup, "Detach Children");
    RegisterNodeInGroup<GOFindTask>(kGroup, "Find");
    RegisterNodeInGroup<GOFindChildTask>(kGroup, "Find Child");
    RegisterNodeInGroup<GOFindClosestTask>(kGroup, "Find Closest");
    RegisterNodeInGroup<GOGetChildCountTask>(kGroup, "Get Child Count");
    RegisterNodeInGroup<GOGetChildTask>(kGroup, "Get Child");
    RegisterNodeInGroup<GOGetDistanceTask>(kGroup, "Get Distance");
    // The menu item has no blank, unlike the display name.
    RegisterNode<GOGetNameTask>({.name = "Get Name", .path = "Tasks/Game Object/GetName"});
    RegisterNodeInGroup<GOGetParentTask>(kGroup, "Get Parent");
    RegisterNodeInGroup<GOGetRootTask>(kGroup, "Get Root");
    RegisterNodeInGroup<GOGetTagTask>(kGroup, "Get Tag");
    RegisterNodeInGroup<GOSetParentTask>(kGroup, "Set Parent");
    RegisterNodeInGroup<GOSetTagTask>(kGroup, "Set Tag");

    // The superseded tasks stay loadable by name but are kept out of the creation menu.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    RegisterNode<DestroyTask>({.name = "Destroy", .path = "Tasks/Object/Destroy", .Hide = true});
    // This call and the one before it name deprecated classes, so they have to stay between the
    // diagnostic push and pop, which keep the warning switched off for them alone.
    RegisterNode<InstantiateTask>({.name = "Instantiate", .path = "Tasks/Object/Instantiate", .Hide = true});
#pragma GCC diagnostic pop
}

}  // namespace Valmora::Ostrel::Nodes
