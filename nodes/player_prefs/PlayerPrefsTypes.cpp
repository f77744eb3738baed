#include "nodes/player_prefs/PlayerPrefsTypes.h"

#include "nodes/NodeRegistration.h"
#include "nodes/player_prefs/PPDeleteAllTask.h"
#include "nodes/player_prefs/PPDeleteKeyTask.h"
#include "nodes/player_prefs/PPGetFloatTask.h"
#include "nodes/player_prefs/PPGetIntTask.h"
#include "nodes/player_prefs/PPGetStringTask.h"
#include "nodes/player_prefs/PPSetFloatTask.h"
#include "nodes/player_prefs/PPSetIntTask.h"
#include "nodes/player_prefs/PPSetStringTask.h"

namespace Valmora::Ostrel::Nodes {

void RegisterPlayerPrefsTypes() {
    RegisterNode<PPDeleteAllTask>(
        {.name = "Player Prefs Delete All", .path = "Tasks/Player Prefs/Delete All"});
    RegisterNode<PPDeleteKeyTask>(
        {.name = "Player Prefs Delete Key", .path = "Tasks/Player Prefs/Delete Key"});
    RegisterNode<PPGetFloatTask>({.name = "Player Prefs Get Float", .path = "Tasks/Player Prefs/Get Float"});
    RegisterNode<PPGetIntTask>({.name = "Player Prefs Get Int", .path = "Tasks/Player Prefs/Get Int"});
    RegisterNode<PPGetStringTask>(
        {.name = "Player Prefs Get String", .path = "Tasks/Player Prefs/Get String"});
    RegisterNode<PPSetFloatTask>({.name = "Player Prefs Set Float", .path = "Tasks/Player Prefs/Set Float"});
    RegisterNode<PPSetIntTask>({.name = "Player Prefs Set Int", .path = "Tasks/Player Prefs/Set Int"});
    RegisterNode<PPSetStringTask>(
        {.name = "Player Prefs Set String", .path = "Tasks/Player Prefs/Set String"});
}

}  // namespace Valmora::Ostrel::Nodes
