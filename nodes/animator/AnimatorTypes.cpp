/*
 * Lists six animator tasks under "Tasks/Animator" in the creation menu and tags each type with the
 * component its owner must carry.
 */
#include "nodes/animator/AnimatorTypes.h"

#include <string_view>

#include "engine/animation/Animator.h"
#include "nodes/NodeRegistration.h"
#include "nodes/animator/AnimatorTasks.h"

namespace Valmora::Ostrel::Nodes {

namespace {

template <class T>
void RegisterAnimatorTask(std::string_view name) {
    RegisterNodeInGroup<T>("Tasks/Animator", name);
    // Sits beside the menu descriptor for tools to read; at run time a task without an animator
    // simply returns Failure.
    T::StaticType().SetAttribute(RequiresOwnerComponentAttribute{&Engine::Animator::StaticType()});
}

}  // namespace

void RegisterAnimatorTypes() {
    RegisterAnimatorTask<CrossFadeTask>("Cross Fade");
    RegisterAnimatorTask<CrossFadeInFixedTimeTask>("Cross Fade In Fixed Time");
    RegisterAnimatorTask<SetBoolTask>("Set Bool");
    RegisterAnimatorTask<SetFloatTask>("Set Float");
    RegisterAnimatorTask<SetIntegerTask>("Set Integer");
    RegisterAnimatorTask<SetTriggerTask>("Set Trigger");
}

}  // namespace Valmora::Ostrel::Nodes
