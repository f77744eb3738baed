#pragma once

#include <memory>

namespace Valmora::Ostrel {

class Blackboard;

/// A component that owns a run-time blackboard (the behaviour runner). Blackboard components on
/// the same object reach it through this interface, found with `GetComponent`, so the blackboard
/// layer does not depend on the tree layer built on it.
class IBlackboardProvider {
public:
    virtual ~IBlackboardProvider() = default;

    /// The blackboard asset the run-time blackboard is cloned from, or null.
    [[nodiscard]] virtual std::shared_ptr<Blackboard> GetSharedBlackboard() const = 0;
    /// The run-time blackboard; made now if it does not exist yet and the application is
    /// playing. Null without a blackboard asset.
    [[nodiscard]] virtual const std::shared_ptr<Blackboard>& GetBlackboard() = 0;

protected:
    IBlackboardProvider() = default;
    IBlackboardProvider(const IBlackboardProvider&) = default;
    IBlackboardProvider& operator=(const IBlackboardProvider&) = default;
};

}  // namespace Valmora::Ostrel
