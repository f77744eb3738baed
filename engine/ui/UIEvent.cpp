/*
 * Carries out the calls a scene file binds to a UI event. Invoke resolves the target, turns the
 * method name into a message id, packs the chosen argument into a Value and sends the message to
 * the object. The id and the warning state are cached in mutable members, so a const call can
 * still update them.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void PersistentCall::Invoke() const {
    GameObject* object = target.Get();
    if (!object || method.empty()) return;
    // Interns the name again when it differs from the cached one, as after a load or an edit. The
    // new name then gets its own chance to warn.
    if (!methodId.IsValid() || internedName != method) {
        methodId = MessageId::Of(method);
        internedName = method;
        unansweredWarned = false;
    }
    Value value;
    switch (argument) {
        case PersistentArgument::None:
            break;
        case PersistentArgument::Object:
            value = Value(Handle<SceneObject>(objectArgument.Get()));
            break;
        case PersistentArgument::Int:
            value = Value(intArgument);
            break;
        case PersistentArgument::Float:
            value = Value(floatArgument);
            break;
        case PersistentArgument::String:
            value = Value(stringArgument);
            break;
        case PersistentArgument::Bool:
            value = Value(boolArgument);
            break;
    }
    // With no argument the receiver gets a null pointer, not a pointer to an empty Value.
    const bool answered =
        object->SendMessage(methodId, argument == PersistentArgument::None ? nullptr : &value);
    // A button whose call reaches nothing looks broken to the player and says nothing to the
    // designer; once is enough to find it.
    if (!answered && !unansweredWarned) {
        unansweredWarned = true;
        // Separates a name that no class answers from one that merely does not fit this object.
        // Only the first gets name suggestions, as in the second case the name itself exists.
        const bool misspelt = !TypeRegistry::IsMessageAnswered(methodId);
        Debug::LogWarning("A button's call \"" + method + "\" to \"" + object->GetName() +
                          "\" is dropped, as " + (misspelt ? "no class" : "no component of that object") +
                          " answers it (said once)" +
                          (misspelt ? DidYouMean(method, TypeRegistry::AnsweredMessages()) : std::string()));
    }
}

// Visits every argument field whichever one is selected, so the unselected values are kept too.
// The cached id is left out because Invoke rebuilds it from the name.
void PersistentCall::VisitFields(FieldVisitor& visit) {
    visit.Field("target", target);
    visit.Field("method", method, kFieldMessageName);
    visit.Field("argument", argument);
    visit.Field("objectArgument", objectArgument);
    visit.Field("intArgument", intArgument);
    visit.Field("floatArgument", floatArgument);
    visit.Field("stringArgument", stringArgument);
    visit.Field("boolArgument", boolArgument);
}

}  // namespace Engine
