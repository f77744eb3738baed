#pragma once

namespace Valmora::Ostrel {

/// Attaches the editor's limits of the framework's number fields (`Engine::FieldRangeAttribute`)
/// to their classes. Called by `RegisterFrameworkTypes`, after the classes are registered.
void RegisterEditorLimits();

}  // namespace Valmora::Ostrel
