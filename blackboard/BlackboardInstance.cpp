#include "blackboard/BlackboardInstance.h"

#include "blackboard/IBlackboardProvider.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel {

void BlackboardInstance::Awake() {
    IBlackboardProvider* runner = GetComponent<IBlackboardProvider>();
    if (!runner) return;
    sharedBlackboard = runner->GetSharedBlackboard();
    // Asking the runner makes it clone its blackboard now if its own creation has not run yet;
    // it then keeps that same clone.
    blackboard = runner->GetBlackboard();
}

}  // namespace Valmora::Ostrel
