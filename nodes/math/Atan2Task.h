#pragma once

#include "engine/core/Field.h"
#include "nodes/KeyComputeTask.h"
#include "nodes/math/TrigonometryTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := atan2(y, x) of values the derived task takes from its inputs, in radians or,
/// with `radToDeg`, in degrees.
template <class Derived, class... InKeys>
class Atan2Task : public KeyFunctionTask<Derived, FloatKey, InKeys...> {
public:
    [[nodiscard]] bool UsesDegrees() const { return radToDeg; }
    void UsesDegrees(bool value) { radToDeg = value; }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("radToDeg", radToDeg);
        KeyFunctionTask<Derived, FloatKey, InKeys...>::VisitFields(visit);
    }

protected:
    [[nodiscard]] float Angle(float y, float x) const { return Trigonometry::Atan2(y, x, radToDeg); }

private:
    bool radToDeg = false;
};

}  // namespace Valmora::Ostrel::Nodes
