#pragma once

namespace Valmora::Ostrel::Nodes {

/// Registers the audio tasks with their descriptors, the superseded one included (hidden from the
/// menu), and their abstract bases. Safe to call more than once.
void RegisterAudioTypes();

}  // namespace Valmora::Ostrel::Nodes
