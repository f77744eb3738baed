/*
 * Registers the stored-preference tasks as tree nodes. Each call pairs one task type with an item
 * string, and the helper derives both the display name and the menu path from it.
 */
#include "nodes/player_prefs/PlayerPrefsTypes.h"

#include <string>
#include <string_view>

#include "nodes/NodeRegistration.h"
#include "nodes/player_prefs/PlayerPrefsTasks.h"

namespace Valmora::Ostrel::Nodes {

namespace {

/// Listed under "Tasks/Player Prefs/`item`" and shown as "Player Prefs `item`".
template <class T>
void RegisterPlayerPrefsTask(std::string_view item) {
    // `std::string_view` has no `+` with a literal, hence the `std::string` copies. "Delete Key"
    // gives the path "Tasks/Player Prefs/Delete Key".
    RegisterNode<T>(
        {.name = "Player Prefs " + std::string(item), .path = "Tasks/Player Prefs/" + std::string(item)});
}

}  // namespace

void RegisterPlayerPrefsTypes() {
    RegisterPlayerPrefsTask<PPDeleteAllTask>("Delete All");
    RegisterPlayerPrefsTask<PPDeleteKeyTask>("Delete Key");
    RegisterPlayerPrefsTask<PPGetFloatTask>("Get Float");
    RegisterPlayerPrefsTask<PPGetIntTask>("Get Int");
    RegisterPlayerPrefsTask<PPGetStringTask>("Get String");
    RegisterPlayerPrefsTask<PPSetFloatTask>("Set Float");
    RegisterPlayerPrefsTask<PPSetIntTask>("Set Int");
    RegisterPlayerPrefsTask<PPSetStringTask>("Set String");
}

}  // namespace Valmora::Ostrel::Nodes
