#pragma once

#include "nodes/math/TrigonometryTask.h"

namespace Valmora::Ostrel::Nodes {

/// cos(`value`), `value` in degrees when `degToRag` is set.
class GetCosTask final : public TrigonometryTask<GetCosTask, Trigonometry::Cos, AngleUnitSwitch::DegreesIn> {
    ENGINE_OBJECT(GetCosTask, TrigonometryTask)
};

}  // namespace Valmora::Ostrel::Nodes
