/*
 * Supplies the receiver defaults: an empty description, and the one throw shared by every typed
 * receiver's class check.
 */
#include "blackboard/KeyReceiver.h"

namespace Valmora::Ostrel {

std::string KeyReceiver::GetDescription(const Key* key) const {
    (void)key;
    return {};
}

void ThrowKeyReceiverTypeMismatch() {
    throw KeyTypeMismatchError("The specified key type does not match the type of this KeyReceiver type.");
}

}  // namespace Valmora::Ostrel
