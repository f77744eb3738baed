#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers every node type of the node library by class name, with the descriptor the tree
/// tools list and draw it by, and the key queries and receivers those nodes hold, so that tree
/// files can name them. Needs the engine, blackboard and behaviour-tree types registered first.
/// Safe to call more than once.
void RegisterNodeLibraryTypes();

}  // namespace Valmora::Ostrel::Nodes
