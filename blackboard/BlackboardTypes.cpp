#include "blackboard/BlackboardTypes.h"

#include "blackboard/Blackboard.h"
#include "blackboard/BlackboardInstance.h"
#include "blackboard/KeyQueryTypes.h"
#include "blackboard/Key.h"
#include "blackboard/KeyNameFields.h"
#include "blackboard/Keys.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel {

void RegisterBlackboardTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<Key>();
    TypeRegistry::Register<BoolKey>();
    TypeRegistry::Register<IntKey>();
    TypeRegistry::Register<LongKey>();
    TypeRegistry::Register<ShortKey>();
    TypeRegistry::Register<FloatKey>();
    TypeRegistry::Register<StringKey>();
    TypeRegistry::Register<Vector2Key>();
    TypeRegistry::Register<Vector3Key>();
    TypeRegistry::Register<QuaternionKey>();
    TypeRegistry::Register<TransformKey>();
    TypeRegistry::Register<SelfKey>();
    TypeRegistry::Register<Blackboard>();
    // Still registered so that older scenes naming it keep loading.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    TypeRegistry::Register<BlackboardInstance>();
#pragma GCC diagnostic pop
    RegisterKeyNameFields();
    RegisterKeyQueryTypes();
}

}  // namespace Valmora::Ostrel
