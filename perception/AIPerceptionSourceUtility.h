#pragma once

#include <cstddef>
#include <unordered_map>

namespace Engine {
class Collider;
}

namespace Valmora::Ostrel::PerceptionSystem {

class AIPerceptionSource;

/// The process-wide map from collider to perceivable source, so that sight turns each collider
/// its overlap query returns into a source with one look-up instead of a component search.
/// Sources fill and empty it themselves (see `AIPerceptionSource`).
class AIPerceptionSourceUtility final {
public:
    using SourceMap = std::unordered_map<const Engine::Collider*, AIPerceptionSource*>;

    /// The source registered for `collider`, or null. Allocates nothing.
    [[nodiscard]] static AIPerceptionSource* GetAIPerceptionSource(const Engine::Collider* collider);
    /// Every registered pair (tests and tools).
    [[nodiscard]] static const SourceMap& Sources();

    /// Adds the pair. A second source for the same collider is refused (one source per object):
    /// returns false and keeps the first.
    static bool Register(const Engine::Collider& collider, AIPerceptionSource& source);
    /// Removes the entry of `collider` when it belongs to `source`.
    static void Unregister(const Engine::Collider* collider, const AIPerceptionSource& source);
};

}  // namespace Valmora::Ostrel::PerceptionSystem
