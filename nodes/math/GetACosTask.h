#pragma once

#include "nodes/math/TrigonometryTask.h"

namespace Valmora::Ostrel::Nodes {

/// acos(`value`), in degrees when `radToDeg` is set.
class GetACosTask final
    : public TrigonometryTask<GetACosTask, Trigonometry::ACos, AngleUnitSwitch::DegreesOut> {
    ENGINE_OBJECT(GetACosTask, TrigonometryTask)
};

}  // namespace Valmora::Ostrel::Nodes
