#pragma once

namespace Valmora::Ostrel {

/// Lets scene and template files write a component's key field as the name of a blackboard key:
/// `"key": "PlayerPos"`. Outside a tree there is no blackboard to look the name up in, so the
/// field gets a fresh key of the field's class carrying that name; the component rebinds it to
/// its runner's key of the same name when the runner synchronises (see `ISyncKeyReceiver`).
/// Tree files keep their own rules (a name must exist in the tree's blackboard).
/// Called by `RegisterBlackboardTypes`; registering twice is harmless.
void RegisterKeyNameFields();

}  // namespace Valmora::Ostrel
