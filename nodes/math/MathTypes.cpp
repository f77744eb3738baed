/*
 * Publishes the math and trigonometry tasks under two group paths. Each call binds one task class
 * to a group and a display label. The computing stays in the task classes, and nothing here runs
 * when a tree ticks.
 */
#include "nodes/math/MathTypes.h"

#include <string_view>

#include "nodes/NodeRegistration.h"
#include "nodes/math/MathTasks.h"

namespace Valmora::Ostrel::Nodes {

namespace {

// Both paths view string literals, which live for the whole program, so the views cannot dangle.
constexpr std::string_view kMath = "Tasks/Math";
// Repeats the text of kMath before its own segment, so a change to the root must be made in both.
constexpr std::string_view kTrigonometry = "Tasks/Math/Trigonometry";

}  // namespace

// Keeps no state of its own, so a repeated call relies on RegisterNodeInGroup to accept a type
// again.
void RegisterMathTypes() {
    RegisterNodeInGroup<BoolFlipTask>(kMath, "Bool Flip");
    RegisterNodeInGroup<BoolOperatorTask>(kMath, "Bool Operator");
    RegisterNodeInGroup<FloatOperatorTask>(kMath, "Float Operator");
    RegisterNodeInGroup<IntOperatorTask>(kMath, "Int Operator");
    RegisterNodeInGroup<FloatAbsTask>(kMath, "Float Abs");
    RegisterNodeInGroup<IntAbsTask>(kMath, "Int Abs");
    RegisterNodeInGroup<FloatClampTask>(kMath, "Float Clamp");
    RegisterNodeInGroup<IntClampTask>(kMath, "Int Clamp");
    RegisterNodeInGroup<RandomBoolTask>(kMath, "Random Bool");
    RegisterNodeInGroup<RandomFloatTask>(kMath, "Random Float");
    RegisterNodeInGroup<SampleCurveTask>(kMath, "Sample Curve");
    RegisterNodeInGroup<RandomIntTask>(kMath, "Random Int");

    RegisterNodeInGroup<GetSinTask>(kTrigonometry, "Get Sin");
    RegisterNodeInGroup<GetCosTask>(kTrigonometry, "Get Cos");
    RegisterNodeInGroup<GetTanTask>(kTrigonometry, "Get Tan");
    RegisterNodeInGroup<GetASinTask>(kTrigonometry, "Get ASin");
    RegisterNodeInGroup<GetACosTask>(kTrigonometry, "Get ACos");
    RegisterNodeInGroup<GetAtanTask>(kTrigonometry, "Get Atan");
    RegisterNodeInGroup<GetAtan2Task>(kTrigonometry, "Get Atan2");
    // The label is free text and need not follow the class name: V2 is spelled out as Vector2
    // here.
    RegisterNodeInGroup<GetAtan2FromV2Task>(kTrigonometry, "Get Atan2 From Vector2");
    RegisterNodeInGroup<GetAtan2FromV3Task>(kTrigonometry, "Get Atan2 From Vector3");
}

}  // namespace Valmora::Ostrel::Nodes
