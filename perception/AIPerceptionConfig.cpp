/*
 * Gives senses their common base behaviour: remembering, without owning it, the component that
 * drives them.
 */
#include "perception/AIPerceptionConfig.h"

namespace Valmora::Ostrel::PerceptionSystem {

AIPerceptionConfig::~AIPerceptionConfig() = default;

void AIPerceptionConfig::Initialize(AIPerception& perception) {
    owner = &perception;
}

}  // namespace Valmora::Ostrel::PerceptionSystem
