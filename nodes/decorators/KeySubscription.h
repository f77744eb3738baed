#pragma once

#include <functional>
#include <memory>

#include "blackboard/Key.h"
#include "engine/core/Event.h"

namespace Valmora::Ostrel::Nodes {

/// One callback subscribed to a key's `ValueChanged`, removed again when this object goes.
///
/// Observer decorators subscribe to their keys for their runner's lifetime. A synced key is one
/// object shared by every runner and outlives any of them, so a callback left behind by a
/// destroyed runner's decorator would be called on a node that no longer exists; owning the
/// subscription ties it to the decorator instead. The key is held, so it is still there to
/// unsubscribe from.
class KeySubscription final {
public:
    KeySubscription() = default;
    ~KeySubscription() { Reset(); }
    KeySubscription(const KeySubscription&) = delete;
    KeySubscription& operator=(const KeySubscription&) = delete;

    /// Subscribes `callback` to `key` (dropping any earlier subscription); nothing for a null key.
    void Subscribe(std::shared_ptr<Key> key, std::function<void()> callback) {
        Reset();
        if (!key) return;
        token = key->SubscribeValueChanged(std::move(callback));
        subscribed = std::move(key);
    }

    /// Removes the subscription, if any.
    void Reset() {
        if (subscribed) subscribed->UnsubscribeValueChanged(token);
        subscribed.reset();
        token = 0;
    }

private:
    std::shared_ptr<Key> subscribed;
    Engine::EventToken token = 0;
};

}  // namespace Valmora::Ostrel::Nodes
