/*
 * Gives trace modes without their own check one that always passes.
 */
#include "environment_query/EQTraceMode.h"

namespace Valmora::Ostrel::EQS {

EQTraceMode::~EQTraceMode() = default;

bool EQTraceMode::Validate(SettingsCheck&) const {
    return true;
}

}  // namespace Valmora::Ostrel::EQS
