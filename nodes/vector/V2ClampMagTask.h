#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Shortens the vector key to at most `maxLength`, keeping its direction (2D).
class V2ClampMagTask final : public VectorClampMagnitudeTask<V2ClampMagTask, Vector2Key> {
    ENGINE_OBJECT(V2ClampMagTask, VectorClampMagnitudeTask)
};

}  // namespace Valmora::Ostrel::Nodes
