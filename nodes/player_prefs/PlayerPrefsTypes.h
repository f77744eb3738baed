#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the stored-preference tasks, so tree files can name them. Safe to call more than
/// once.
void RegisterPlayerPrefsTypes();

}  // namespace Valmora::Ostrel::Nodes
