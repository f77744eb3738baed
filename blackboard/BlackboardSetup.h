#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "blackboard/ISyncKeyReceiver.h"
#include "blackboard/KeySetup.h"
#include "engine/scene/Component.h"

namespace Valmora::Ostrel {

/// Gives a runner's keys their starting values, from a list of key setups (one per scene
/// object).
///
/// With a runner on the same object it acts when the runner synchronises: each setup, in list
/// order, writes into the first of the runner's keys with the setup key's name (own keys before
/// ancestors'), so only that runner's keys change; a synced key is the shared asset key, so
/// that one is written for everybody. Without a runner it writes, at creation, into each
/// setup's own key object, the asset key itself. Writes go through `SetValue`: a starting value
/// equal to the current one notifies nobody. Two setups for one name both apply, the later
/// value remains.
///
/// A setup whose receiver does not fit the key it finds is a wiring mistake in the editor; it
/// is logged as an error naming the object and the key, and the other setups still apply, so
/// one bad entry cannot stop the runner from building its tree.
class BlackboardSetup final : public Engine::Component, public ISyncKeyReceiver {
    ENGINE_OBJECT(BlackboardSetup, Engine::Component)

public:
    BlackboardSetup() = default;
    explicit BlackboardSetup(std::vector<KeySetup> setups) : keySetups(std::move(setups)) {}

    [[nodiscard]] const std::vector<KeySetup>& GetKeySetups() const { return keySetups; }
    [[nodiscard]] std::vector<KeySetup>& GetKeySetups() { return keySetups; }

    void OnSynchronization(const std::vector<std::shared_ptr<Key>>& keys) override;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// Without a runner on the object, applies every setup to its own key.
    void Awake() override;

private:
    void Apply(const KeySetup& setup, Key& key) const;

    std::vector<KeySetup> keySetups;
};

}  // namespace Valmora::Ostrel
