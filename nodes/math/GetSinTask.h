#pragma once

#include "nodes/math/TrigonometryTask.h"

namespace Valmora::Ostrel::Nodes {

/// sin(`value`), `value` in degrees when `degToRag` is set.
class GetSinTask final : public TrigonometryTask<GetSinTask, Trigonometry::Sin, AngleUnitSwitch::DegreesIn> {
    ENGINE_OBJECT(GetSinTask, TrigonometryTask)
};

}  // namespace Valmora::Ostrel::Nodes
