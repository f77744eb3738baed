#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the scene-object tasks, the superseded ones included (hidden from the menu), with
/// their descriptors. Safe to call more than once.
void RegisterGameObjectTypes();

}  // namespace Valmora::Ostrel::Nodes
