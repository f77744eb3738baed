/*
 * Exposes a starting value's two parts to the field visitor, combining two attributes' flags on
 * the key.
 */
#include "blackboard/KeySetup.h"

#include "blackboard/KeyAttributes.h"

namespace Valmora::Ostrel {

void KeySetup::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key, NonLocalAttribute::kFlags | HideSelfKeyAttribute::kFlags);
    visit.Field("keyReceiver", keyReceiver, Engine::kFieldInline);
}

}  // namespace Valmora::Ostrel
