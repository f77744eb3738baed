#include "engine/ui/UIEvent.h"

#include "engine/core/Field.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void PersistentCall::Invoke() const {
    GameObject* object = target.Get();
    if (!object || method.empty()) return;
    if (!methodId.IsValid() || internedName != method) {
        methodId = MessageId::Of(method);
        internedName = method;
    }
    switch (argument) {
        case PersistentArgument::None:
            object->SendMessage(methodId);
            break;
        case PersistentArgument::Object: {
            const Value value(Handle<SceneObject>(objectArgument.Get()));
            object->SendMessage(methodId, &value);
            break;
        }
        case PersistentArgument::Int: {
            const Value value(intArgument);
            object->SendMessage(methodId, &value);
            break;
        }
        case PersistentArgument::Float: {
            const Value value(floatArgument);
            object->SendMessage(methodId, &value);
            break;
        }
        case PersistentArgument::String: {
            const Value value(stringArgument);
            object->SendMessage(methodId, &value);
            break;
        }
        case PersistentArgument::Bool: {
            const Value value(boolArgument);
            object->SendMessage(methodId, &value);
            break;
        }
    }
}

void PersistentCall::VisitFields(FieldVisitor& visit) {
    visit.Field("target", target);
    visit.Field("method", method);
    visit.Field("argument", argument);
    visit.Field("objectArgument", objectArgument);
    visit.Field("intArgument", intArgument);
    visit.Field("floatArgument", floatArgument);
    visit.Field("stringArgument", stringArgument);
    visit.Field("boolArgument", boolArgument);
}

}  // namespace Engine
