#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the movement tasks and the patrol-route components (`AIWay`, `AIWayPoint`) they
/// read, so tree and scene files can name them. Safe to call more than once.
void RegisterMovementTypes();

}  // namespace Valmora::Ostrel::Nodes
