/*
 * Lists the two axis choices ahead of the fields the base class visits.
 */
#include "nodes/math/GetAtan2FromV3Task.h"

namespace Valmora::Ostrel::Nodes {

void GetAtan2FromV3Task::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("XAxis", XAxis);
    visit.Field("YAxis", YAxis);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel::Nodes
