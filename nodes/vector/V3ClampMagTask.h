#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Shortens the vector key to at most `maxLength`, keeping its direction (3D).
class V3ClampMagTask final : public VectorClampMagnitudeTask<V3ClampMagTask, Vector3Key> {
    ENGINE_OBJECT(V3ClampMagTask, VectorClampMagnitudeTask)
};

}  // namespace Valmora::Ostrel::Nodes
