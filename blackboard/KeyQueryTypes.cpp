/*
 * Fills the engine's type registry with the classes that make up a blackboard's configurable
 * parts, so files can refer to them by class name. Queries, receivers and operation bases go in
 * with a plain registration, while concrete operations pass through a template that also attaches
 * each class's label. One call covers the whole set, and a type left out of it gets no entry from
 * here.
 */
#include "blackboard/KeyQueryTypes.h"

#include "blackboard/BlackboardSetup.h"
#include "blackboard/KeyOperations.h"
#include "blackboard/KeyQueries.h"
#include "blackboard/KeyQuery.h"
#include "blackboard/KeyReceiver.h"
#include "blackboard/KeyReceivers.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel {

namespace {

// Expands to one registration per class, run left to right by the comma fold. The label is set on
// what `Register` returns, so every class passed here must have a static `kLabel`.
template <class... Operations>
void RegisterOperations() {
    (Engine::TypeRegistry::Register<Operations>().SetAttribute(OperationLabelAttribute{Operations::kLabel}),
     ...);
}

}  // namespace

void RegisterKeyQueryTypes() {
    using Engine::TypeRegistry;

    TypeRegistry::Register<KeyQuery>();
    TypeRegistry::Register<BoolQuery>();
    TypeRegistry::Register<IntQuery>();
    TypeRegistry::Register<FloatQuery>();
    TypeRegistry::Register<Vector2Query>();
    TypeRegistry::Register<VectorQuery>();
    TypeRegistry::Register<TransformQuery>();
    TypeRegistry::Register<StringQuery>();

    TypeRegistry::Register<KeyReceiver>();
    TypeRegistry::Register<BoolReceiver>();
    TypeRegistry::Register<IntReceiver>();
    TypeRegistry::Register<FloatReceiver>();
    TypeRegistry::Register<VectorReceiver>();
    TypeRegistry::Register<TransformReceiver>();
    TypeRegistry::Register<StringReceiver>();

    // These operation classes are registered directly, without a label attribute; the concrete
    // ones below go through `RegisterOperations` to get theirs.
    TypeRegistry::Register<Operation>();
    TypeRegistry::Register<FloatOperation>();
    TypeRegistry::Register<IntOperation>();
    TypeRegistry::Register<FloatComparisonOperation>();
    TypeRegistry::Register<IntComparisonOperation>();
    TypeRegistry::Register<LogicOperation>();
    RegisterOperations<AddFloatOperation, SubtractFloatOperation, MultiplyFloatOperation,
                       DivideFloatOperation, MinFloatOperation, MaxFloatOperation>();
    RegisterOperations<AddIntOperation, SubtractIntOperation, MultiplyIntOperation, DivideIntOperation,
                       MinIntOperation, MaxIntOperation>();
    RegisterOperations<EqualFloatOperation, NotEqualFloatOperation, GreaterFloatOperation, LessFloatOperation,
                       GreaterOrEqualFloatOperation, LessOrEqualFloatOperation>();
    RegisterOperations<EqualIntOperation, NotEqualIntOperation, GreaterIntOperation, LessIntOperation,
                       GreaterOrEqualIntOperation, LessOrEqualIntOperation>();
    // The class name is the key that tree files use, so renaming one of these classes also changes
    // the name those files must contain.
    RegisterOperations<LogicANDOperation, LogicNANDOperation, LogicORperation, LogicXORperation>();

    TypeRegistry::Register<BlackboardSetup>();
}

}  // namespace Valmora::Ostrel
