/*
 * Holds the default empty description and the throw that typed queries share for unsuitable keys.
 */
#include "blackboard/KeyQuery.h"

namespace Valmora::Ostrel {

std::string KeyQuery::GetDescription(const Key* key) const {
    (void)key;
    return {};
}

void ThrowKeyQueryTypeMismatch() {
    throw KeyTypeMismatchError("The specified key type does not match the type of this KeyQuery type.");
}

}  // namespace Valmora::Ostrel
