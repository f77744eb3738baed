#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "blackboard/Key.h"
#include "engine/core/Event.h"

namespace Valmora::Ostrel::Nodes {

/// The value-change notification of an observer decorator that watches keys: the observer's
/// `SubscribeValueChange` and `UnsubscribeValueChange` go to it, and it raises them on every
/// real change of the watched keys' values, or when the observer raises it itself.
///
/// Observer decorators watch their keys for their runner's lifetime. A synced key is one
/// object shared by every runner and outlives any of them, so a callback left behind by a
/// destroyed runner's decorator would be called on a node that no longer exists; the forwarder
/// unsubscribes from its keys when it goes, which ties the subscriptions to the decorator. The
/// keys are held, so they are still there to unsubscribe from.
class ValueChangeForwarder final {
public:
    ValueChangeForwarder() = default;
    ~ValueChangeForwarder() { StopWatching(); }
    ValueChangeForwarder(const ValueChangeForwarder&) = delete;
    ValueChangeForwarder& operator=(const ValueChangeForwarder&) = delete;

    /// Adds `callback` to the notification; returns the token that removes it.
    Engine::EventToken Subscribe(std::function<void()> callback) {
        return changed.Subscribe(std::move(callback));
    }
    /// Removes a callback added by `Subscribe`; an unknown token does nothing.
    void Unsubscribe(Engine::EventToken token) { changed.Unsubscribe(token); }
    /// Raises the notification, for a watched value that has no change notification of its own.
    void Raise() { changed.Raise(); }

    /// Forwards every real change of `first`'s and `second`'s values from now on, instead of
    /// the keys watched before; a null key is not watched.
    void Watch(std::shared_ptr<Key> first, std::shared_ptr<Key> second = nullptr) {
        StopWatching();
        WatchSlot(watched[0], std::move(first));
        WatchSlot(watched[1], std::move(second));
    }

    /// Stops forwarding the keys' changes.
    void StopWatching() {
        for (Watched& slot : watched) {
            if (slot.key) slot.key->UnsubscribeValueChanged(slot.token);
            slot = Watched{};
        }
    }

private:
    struct Watched {
        std::shared_ptr<Key> key;
        Engine::EventToken token = 0;
    };

    void WatchSlot(Watched& slot, std::shared_ptr<Key> key) {
        if (!key) return;
        slot.token = key->SubscribeValueChanged([this] { changed.Raise(); });
        slot.key = std::move(key);
    }

    Engine::Event<> changed;
    std::array<Watched, 2> watched;
};

}  // namespace Valmora::Ostrel::Nodes
