#pragma once

#include <string>
#include <vector>

#include "behaviour_tree/AssetCheck.h"
#include "studio/LiveRecord.h"

namespace Valmora::Ostrel::Studio {

/// Brings a file saved while the game runs into play: every runner of the loaded scenes whose tree
/// uses `changed` (the tree file itself, its blackboard, a sub-tree, a query, any file it refers
/// to) gets its tree read again and put in the place of the running one
/// (`BehaviourRunner::ReloadBehaviourTree`: the new tree starts from its root, blackboard values
/// are kept where the key still exists with the same class). A tree file that does not load, or
/// fails the check `options` describe, leaves those runners on the tree they had. One notice per
/// tree file, or one saying that nothing running uses the file. Runs on the game's thread,
/// between frames.
void ReloadTreesUsing(const std::string& changed, const AssetCheckOptions& options,
                      std::vector<LiveNotice>& notices);

}  // namespace Valmora::Ostrel::Studio
