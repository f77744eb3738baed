/*
 * Declares the ranges of number fields, one Limit call per class with all of that class's ranges
 * in a single attribute. Fields are named by plain strings that the compiler does not check, so
 * renaming a field means changing its entry here as well.
 */
#include "framework/EditorLimits.h"

#include <limits>

#include "behaviour_tree/IntervalServiceNode.h"
#include "engine/core/FieldRange.h"
#include "environment_query/EQCircleGenerator.h"
#include "environment_query/EQConeGenerator.h"
#include "environment_query/EQDonutGenerator.h"
#include "environment_query/EQGridGenerator.h"
#include "environment_query/EQLayerTraceMode.h"
#include "environment_query/EQNavMeshTraceMode.h"
#include "environment_query/EQOverlapTest.h"
#include "environment_query/EQPathDistanceTest.h"
#include "environment_query/EQTraceTest.h"
#include "environment_query/RunEQSQueryTask.h"
#include "environment_query/RunEQSService.h"
#include "nodes/decorators/LoopDecorator.h"
#include "perception/AIPerceptionSightConfig.h"
#include "perception/DetectionSignalTask.h"

namespace Valmora::Ostrel {

namespace {

// As an upper bound it leaves the field without a maximum, since no finite number exceeds it.
constexpr double kOpen = std::numeric_limits<double>::infinity();

template <class T>
void Limit(std::vector<Engine::FieldRangeAttribute::Range> ranges) {
    // The attribute goes on the type object rather than an instance, so one call covers every T.
    T::StaticType().SetAttribute(Engine::FieldRangeAttribute{std::move(ranges)});
}

}  // namespace

void RegisterEditorLimits() {
    // Entries read name, lowest, highest: an interval of 0 falls below 0.001, while
    // randomDeviation may start at 0.
    Limit<IntervalServiceNode>({{"interval", 0.001, kOpen}, {"randomDeviation", 0, kOpen}});
    Limit<Nodes::LoopDecorator>({{"numLoops", 1, kOpen}});
    // The service below has the same range, as both pass sampling to RunQueryIntoKey.
    Limit<EQS::RunEQSQueryTask>({{"sampling", 0, 1}});
    Limit<EQS::RunEQSService>({{"sampling", 0, 1}});
    Limit<EQS::EQCircleGenerator>({{"radius", 1, kOpen}, {"spaceBetween", 0.2, kOpen}});
    Limit<EQS::EQConeGenerator>(
        {{"coneDegrees", 0, kOpen}, {"angleStep", 1, kOpen}, {"spaceBetween", 0.2, kOpen}});
    Limit<EQS::EQDonutGenerator>({{"ringCount", 2, kOpen}, {"pointsPerRing", 1, kOpen}});
    Limit<EQS::EQGridGenerator>({{"spaceBetween", 0.2, kOpen}});
    Limit<EQS::EQLayerTraceMode>({{"maxQuery", 1, kOpen}, {"upOffset", 0, kOpen}, {"projectDown", 0, kOpen}});
    Limit<EQS::EQNavMeshTraceMode>({{"distance", 0.1, kOpen}});
    Limit<EQS::EQOverlapTest>({{"maxQuery", 1, kOpen}});
    Limit<EQS::EQPathDistanceTest>({{"maxQuery", 1, kOpen}});
    Limit<EQS::EQTraceTest>({{"upOffset", 0, kOpen}});
    // Apart from sampling, fov is the only field here with a finite maximum.
    Limit<PerceptionSystem::AIPerceptionSightConfig>({{"fov", 0, 360}, {"maxQuery", 1, kOpen}});
    Limit<PerceptionSystem::DetectionSignalTask>({{"detectionTime", 0, kOpen}, {"lossTime", 0, kOpen}});
}

}  // namespace Valmora::Ostrel
