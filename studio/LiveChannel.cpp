/*
 * Passes commands one way and frame records the other between the game's thread and the server
 * threads, each way under its own mutex. Post queues, TakeCommands empties the queue, and Complete
 * wakes a PostAndWait through the shared result. Publish merges frames into one pending record
 * until Take swaps it out, so a slow taker gets several frames' events together with only the
 * latest state. Close fails what is queued and refuses what follows.
 */
#include "studio/LiveChannel.h"

#include <algorithm>
#include <utility>

namespace Valmora::Ostrel::Studio {

void LiveFrame::Reserve(std::size_t eventCount) {
    agents.reserve(kMaxAgents);
    states.reserve(kMaxSlots);
    items.reserve(kMaxItems);
    events.reserve(eventCount);
    notices.reserve(16);
}

void LiveFrame::TakeStateOf(const LiveFrame& from) {
    frame = from.frame;
    time = from.time;
    paused = from.paused;
    pace = from.pace;
    slowMotion = from.slowMotion;
    followed = from.followed;
    ticks = from.ticks;
    // A frame without freshly read agents leaves the earlier ones, and the flag, as they are.
    if (from.agentsRead) {
        agents = from.agents;
        hasHero = from.hasHero;
        heroX = from.heroX;
        heroZ = from.heroZ;
        agentsRead = true;
    }
    states = from.states;
    current = from.current;
    // A query's items stay the same until its next run: copied only when they are new.
    if (from.itemsVersion != itemsVersion) {
        itemsVersion = from.itemsVersion;
        std::copy(std::begin(from.query), std::end(from.query), std::begin(query));
        items = from.items;
        picked = from.picked;
    }
}

// Only what is handed over once goes; agents, states and items stay, and the vectors keep their
// storage.
void LiveFrame::ClearHandedOver() {
    events.clear();
    notices.clear();
    lostEvents = 0;
    agentsRead = false;
    structure.reset();
    level.reset();
}

LiveChannel::LiveChannel(std::size_t eventLimit) : maxEvents(eventLimit) {
    pending.Reserve(maxEvents);
    commands.reserve(64);
}

bool LiveChannel::Post(LiveCommand command) {
    {
        const std::lock_guard lock(commandMutex);
        if (closed) return false;
        commands.push_back(std::move(command));
        // Set under the lock, so the flag and the queue change together.
        waiting.store(true, std::memory_order_release);
    }
    commandsArrived.notify_all();
    return true;
}

LiveCommandResult LiveChannel::PostAndWait(LiveCommand command, std::chrono::milliseconds timeout) {
    // Shared, because after a timeout the command may still be queued and Complete writes to the
    // result later.
    auto result = std::make_shared<LiveCommandResult>();
    command.result = result;
    if (!Post(std::move(command))) return {false, false, "the game is stopping"};
    std::unique_lock lock(commandMutex);
    commandDone.wait_for(lock, timeout, [&] { return result->done || closed; });
    if (!result->done) return {false, false, closed ? "the game is stopping" : "the game is busy"};
    return *result;
}

bool LiveChannel::Take(LiveFrame& into) {
    const std::lock_guard lock(frameMutex);
    if (!fresh) return false;
    std::swap(pending, into);
    fresh = false;
    return true;
}

void LiveChannel::Close() {
    std::vector<LiveCommand> dropped;
    {
        const std::lock_guard lock(commandMutex);
        closed = true;
        dropped.swap(commands);
        waiting.store(false, std::memory_order_release);
        // Marked done under the lock, so that a waiter's test sees it when it is notified below.
        for (LiveCommand& command : dropped) {
            if (!command.result) continue;
            command.result->done = true;
            command.result->message = "the game is stopping";
        }
    }
    commandDone.notify_all();
    commandsArrived.notify_all();
}

void LiveChannel::TakeCommands(std::vector<LiveCommand>& out) {
    const std::lock_guard lock(commandMutex);
    // Anything left in `out` would become queued commands again.
    out.swap(commands);
    waiting.store(false, std::memory_order_release);
}

void LiveChannel::WaitForCommands(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(commandMutex);
    commandsArrived.wait_until(lock, until, [this] { return !commands.empty() || closed; });
}

void LiveChannel::Complete(const LiveCommand& command, bool ok, std::string message) {
    if (!command.result) return;
    {
        const std::lock_guard lock(commandMutex);
        command.result->done = true;
        command.result->ok = ok;
        command.result->message = std::move(message);
    }
    commandDone.notify_all();
}

void LiveChannel::Publish(LiveFrame& frame) {
    {
        const std::lock_guard lock(frameMutex);
        pending.TakeStateOf(frame);

        const std::size_t room = maxEvents > pending.events.size() ? maxEvents - pending.events.size() : 0;
        // The newest events are the ones dropped: with a limit of 10, 8 pending and 5 new, 2 are
        // taken and 3 counted as lost. The cut leaves no gap between those kept, so distances
        // between events still hold.
        const std::size_t taken = std::min(room, frame.events.size());
        pending.events.insert(pending.events.end(), frame.events.begin(),
                              frame.events.begin() + static_cast<std::ptrdiff_t>(taken));
        pending.lostEvents += frame.lostEvents + (frame.events.size() - taken);
        for (LiveNotice& notice : frame.notices) pending.notices.push_back(std::move(notice));
        // A later structure replaces one not yet taken.
        if (frame.structure) pending.structure = std::move(frame.structure);
        if (frame.level) pending.level = std::move(frame.level);
        fresh = true;
    }
    frame.ClearHandedOver();
}

}  // namespace Valmora::Ostrel::Studio
