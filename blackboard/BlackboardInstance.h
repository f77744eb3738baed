#pragma once

#include <memory>

#include "blackboard/Blackboard.h"
#include "engine/scene/Component.h"

namespace Valmora::Ostrel {

/// Exposes the run-time blackboard and the blackboard asset of the runner on the same object.
///
/// Kept for scenes made before the runner gave access to its blackboard itself; new code asks
/// the runner. At creation it takes the runner's shared blackboard (the blackboard asset of
/// the runner's tree, none without a tree) and its run-time blackboard (which makes the runner
/// clone it, if it has not yet). Without a runner on the object both stay none.
class [[deprecated(
    "Use BehaviourRunner instead. BlackboardInstance will be removed in next updates.")]] BlackboardInstance
    final : public Engine::Component {
    ENGINE_OBJECT(BlackboardInstance, Engine::Component)

public:
    /// The runner's run-time blackboard, or none.
    [[nodiscard]] const std::shared_ptr<Blackboard>& GetBlackboard() const {
        return blackboard;
    }
    /// The blackboard asset of the runner's tree, or none.
    [[nodiscard]] const std::shared_ptr<Blackboard>& GetSharedBlackboard() const {
        return sharedBlackboard;
    }

protected:
    void Awake() override;

private:
    std::shared_ptr<Blackboard> blackboard;        // run-time only
    std::shared_ptr<Blackboard> sharedBlackboard;  // run-time only
};

}  // namespace Valmora::Ostrel
