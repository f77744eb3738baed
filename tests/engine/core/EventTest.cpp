/*
 * Pins down how events treat their subscribers: calls follow subscription order, a raise works on
 * the list as it stood at its start, raises may nest, and a copy starts empty. Handlers log into a
 * local list that is compared afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Diagnostics.h"
#include "engine/core/Event.h"

namespace {

using Engine::Event;
using Engine::EventToken;

SHOOTER_IGNORE_FALSE_RESTRICT_BEGIN
TEST(EventTest, RaisesInSubscriptionOrderAndStopsAfterUnsubscribe) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    EventToken b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Raise(1);
    event.Unsubscribe(b);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}
SHOOTER_IGNORE_FALSE_RESTRICT_END

TEST(EventTest, RaiseWalksTheListAsItStoodWhenItBegan) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference; the real token is
    // assigned before the first raise.
    EventToken second = 0;
    event.Subscribe([&] {
        calls.push_back("first");
        // Added during the raise: first called by the next raise.
        event.Subscribe([&] { calls.push_back("added"); });
        // Removed during the raise: still reached by this raise.
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // The first handler subscribes "added" once more here, but that copy has to wait for a later
    // raise, so it appears only once.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, NestedRaisesAreAllowed) {
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int depth) {
        seen.push_back(depth);
        // Each level raises before it returns, and the limit ends the chain at 3.
        if (depth < 3) event.Raise(depth + 1);
    });
    event.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(EventTest, CopiesStartWithoutSubscribers) {
    Event<> event;
    int calls = 0;
    event.Subscribe([&] { ++calls; });
    Event<> copy = event;
    copy.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copy.Empty());
}

}  // namespace
