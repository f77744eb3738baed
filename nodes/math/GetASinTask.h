#pragma once

#include "nodes/math/TrigonometryTask.h"

namespace Valmora::Ostrel::Nodes {

/// asin(`value`), in degrees when `radToDeg` is set.
class GetASinTask final
    : public TrigonometryTask<GetASinTask, Trigonometry::ASin, AngleUnitSwitch::DegreesOut> {
    ENGINE_OBJECT(GetASinTask, TrigonometryTask)
};

}  // namespace Valmora::Ostrel::Nodes
