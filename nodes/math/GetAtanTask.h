#pragma once

#include "nodes/math/TrigonometryTask.h"

namespace Valmora::Ostrel::Nodes {

/// atan(`value`), in degrees when `radToDeg` is set.
class GetAtanTask final
    : public TrigonometryTask<GetAtanTask, Trigonometry::Atan, AngleUnitSwitch::DegreesOut> {
    ENGINE_OBJECT(GetAtanTask, TrigonometryTask)
};

}  // namespace Valmora::Ostrel::Nodes
