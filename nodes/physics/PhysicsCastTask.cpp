/*
 * Exposes the settings shared by the 3D casts, the layer mask and the trigger policy, to field
 * visitors, followed by the base class's own fields.
 */
#include "nodes/physics/PhysicsCastTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

PhysicsCastTask::~PhysicsCastTask() = default;

void PhysicsCastTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("cullingLayer", cullingLayer);
    visit.Field("queryTriggerInteraction", queryTriggerInteraction);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel::Nodes
