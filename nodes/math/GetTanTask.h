#pragma once

#include "nodes/math/TrigonometryTask.h"

namespace Valmora::Ostrel::Nodes {

/// tan(`value`), `value` in degrees when `degToRag` is set.
class GetTanTask final : public TrigonometryTask<GetTanTask, Trigonometry::Tan, AngleUnitSwitch::DegreesIn> {
    ENGINE_OBJECT(GetTanTask, TrigonometryTask)
};

}  // namespace Valmora::Ostrel::Nodes
