#include "perception/AIPerceptionSourceUtility.h"

#include "engine/core/World.h"
#include "perception/AIPerceptionSource.h"

namespace Valmora::Ostrel::PerceptionSystem {

namespace {

// The current world's map.
struct Sources {
    AIPerceptionSourceUtility::SourceMap map;
};

AIPerceptionSourceUtility::SourceMap& Map() {
    return Engine::World::Current().Get<Sources>().map;
}

}  // namespace

AIPerceptionSource* AIPerceptionSourceUtility::GetAIPerceptionSource(const Engine::Collider* collider) {
    const SourceMap& sources = Map();
    const auto it = sources.find(collider);
    if (it == sources.end()) return nullptr;
    // An entry outlives its collider when only the collider was destroyed; a new collider made
    // at the same address must not inherit that source.
    return it->second->GetCollider() == collider ? it->second : nullptr;
}

const AIPerceptionSourceUtility::SourceMap& AIPerceptionSourceUtility::Sources() {
    return Map();
}

bool AIPerceptionSourceUtility::Register(const Engine::Collider& collider, AIPerceptionSource& source) {
    auto [it, inserted] = Map().emplace(&collider, &source);
    if (inserted) return true;
    // An entry left by a source whose collider was destroyed is stale: the new collider at that
    // address takes its place.
    if (it->second->GetCollider() != &collider) {
        it->second = &source;
        return true;
    }
    return false;
}

void AIPerceptionSourceUtility::Unregister(const Engine::Collider* collider,
                                           const AIPerceptionSource& source) {
    SourceMap& sources = Map();
    const auto it = sources.find(collider);
    if (it != sources.end() && it->second == &source) sources.erase(it);
}

}  // namespace Valmora::Ostrel::PerceptionSystem
