#include "blackboard/BlackboardSetup.h"

#include <fmt/format.h>

#include "blackboard/IBlackboardProvider.h"
#include "blackboard/KeyTypeMismatchError.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel {

void BlackboardSetup::Awake() {
    // A runner clones its blackboard and calls `OnSynchronization` with its own keys; writing
    // the asset keys here as well would leak this agent's starting values into every other
    // agent of the same blackboard.
    if (GetComponent<IBlackboardProvider>() != nullptr) return;
    for (const KeySetup& setup : keySetups) {
        if (setup.IsComplete()) Apply(setup, *setup.key);
    }
}

void BlackboardSetup::OnSynchronization(const std::vector<std::shared_ptr<Key>>& keys) {
    for (const KeySetup& setup : keySetups) {
        if (!setup.IsComplete()) continue;
        const std::string& wanted = setup.key->GetName();
        for (const auto& key : keys) {
            if (key && key->GetName() == wanted) {
                Apply(setup, *key);
                break;
            }
        }
    }
}

void BlackboardSetup::Apply(const KeySetup& setup, Key& key) const {
    try {
        setup.keyReceiver->Apply(&key);
    } catch (const KeyTypeMismatchError& error) {
        Engine::Debug::LogError(fmt::format("BlackboardSetup on {}: the setup for key {} was not applied: {}",
                                            GetObjectName(), key.GetName(), error.what()));
    }
}

void BlackboardSetup::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("keySetups", keySetups);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel
