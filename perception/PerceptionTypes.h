#pragma once

namespace Valmora::Ostrel::PerceptionSystem {

/// Registers the perception components, senses and the detection-signal task by class name, so
/// scene and tree files can name them. Registering twice is harmless.
void RegisterPerceptionTypes();

}  // namespace Valmora::Ostrel::PerceptionSystem
