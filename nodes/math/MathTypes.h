#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the math and trigonometry tasks with their descriptors. Safe to call more than once.
void RegisterMathTypes();

}  // namespace Valmora::Ostrel::Nodes
