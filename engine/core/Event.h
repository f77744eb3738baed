#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// Identifies one subscription of an `Event`; pass it back to `Unsubscribe`.
/// Zero is never handed out, so a default token means "not subscribed".
using EventToken = std::uint64_t;

/// An ordered list of callbacks raised synchronously in subscription order.
///
/// Raising walks the list as it stood when the raise began: a callback added during a raise is
/// first called by the next raise, and a callback removed during a raise is still called by the
/// raise in progress if it had not been reached yet. Raises may nest (a callback may raise the
/// same event again). The list is copy-on-write: a raise only takes a reference to the current
/// list, so raising allocates nothing; subscribing while a raise holds the list copies it once.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // Copying an event never copies its subscribers: a copied node or key starts unsubscribed.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Appends `callback`; returns the token that removes it.
    EventToken Subscribe(Callback callback) {
        EventToken token = ++lastToken;
        MutableList().push_back(Entry{token, std::move(callback)});
        return token;
    }

    /// Removes the subscription with `token`; unknown tokens are ignored.
    void Unsubscribe(EventToken token) {
        if (!list || token == 0) return;
        auto& entries = MutableList();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->token == token) {
                entries.erase(it);
                return;
            }
        }
    }

    /// Removes every subscription.
    void Clear() { list.reset(); }

    [[nodiscard]] std::size_t Count() const { return list ? list->size() : 0; }
    [[nodiscard]] bool Empty() const { return Count() == 0; }

    /// Calls every callback of the list as it stands now, in subscription order.
    void Raise(Args... args) const {
        if (!list || list->empty()) return;
        // Holding a reference keeps this snapshot alive even if a callback edits the event.
        std::shared_ptr<const std::vector<Entry>> snapshot = list;
        for (const Entry& entry : *snapshot) entry.callback(args...);
    }

    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        EventToken token;
        Callback callback;
    };

    std::vector<Entry>& MutableList() {
        if (!list) {
            list = std::make_shared<std::vector<Entry>>();
        } else if (list.use_count() > 1) {
            // A raise is walking the current list: edit a copy so the raise keeps its snapshot.
            list = std::make_shared<std::vector<Entry>>(*list);
        }
        return const_cast<std::vector<Entry>&>(*list);
    }

    std::shared_ptr<const std::vector<Entry>> list;
    EventToken lastToken = 0;
};

}  // namespace Engine
