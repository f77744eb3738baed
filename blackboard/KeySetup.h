#pragma once

#include <memory>

#include "blackboard/Key.h"
#include "blackboard/KeyReceiver.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

/// One starting value: the receiver whose value is written, and the key that names the runner
/// key to write it into. Stored by value in a `BlackboardSetup`'s list.
struct KeySetup {
    /// A blackboard key (never a local constant, never a self key); at run time only its name
    /// matters, unless the object has no runner, in which case this very key is written.
    std::shared_ptr<Key> key;
    /// A receiver for the key's class; owned by the setup.
    std::shared_ptr<KeyReceiver> keyReceiver;

    /// True when both parts are present; a setup missing either does nothing.
    [[nodiscard]] bool IsComplete() const { return key != nullptr && keyReceiver != nullptr; }

    void VisitFields(Engine::FieldVisitor& visit);
};

}  // namespace Valmora::Ostrel
