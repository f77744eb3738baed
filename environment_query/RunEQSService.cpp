/*
 * Refreshes a blackboard key from an environment query on each tick, through the same
 * RunQueryIntoKey call the query task uses.
 */
#include "environment_query/RunEQSService.h"

#include "engine/core/Field.h"
#include "environment_query/RunQueryIntoKey.h"

namespace Valmora::Ostrel::EQS {

RunEQSService::~RunEQSService() = default;

void RunEQSService::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key, Engine::kFieldNonLocal);
    visit.Field("environmentQuery", environmentQuery);
    visit.Field("sampling", sampling);
    Super::VisitFields(visit);
}

std::string RunEQSService::GetDescription() const {
    return Super::GetDescription() +
           "\nRun EQS: " + (environmentQuery ? environmentQuery->GetName() : std::string("None"));
}

void RunEQSService::OnTick() {
    // OnTick has no status to return, so the result is dropped; a run without a point fails
    // nothing here.
    if (environmentQuery && key) (void)RunQueryIntoKey(*this, *environmentQuery, sampling, *key);
}

}  // namespace Valmora::Ostrel::EQS
