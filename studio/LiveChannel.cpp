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

LiveChannel::LiveChannel(std::size_t eventLimit) : maxEvents(eventLimit) {
    pending.Reserve(maxEvents);
    commands.reserve(64);
}

bool LiveChannel::Post(LiveCommand command) {
    {
        const std::lock_guard lock(commandMutex);
        if (closed) return false;
        commands.push_back(std::move(command));
        waiting.store(true, std::memory_order_release);
    }
    commandsArrived.notify_all();
    return true;
}

LiveCommandResult LiveChannel::PostAndWait(LiveCommand command, std::chrono::milliseconds timeout) {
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
        pending.frame = frame.frame;
        pending.time = frame.time;
        pending.paused = frame.paused;
        pending.pace = frame.pace;
        pending.slowMotion = frame.slowMotion;
        pending.followed = frame.followed;
        pending.ticks = frame.ticks;
        if (frame.agentsRead) {
            pending.agents = frame.agents;
            pending.hasHero = frame.hasHero;
            pending.heroX = frame.heroX;
            pending.heroZ = frame.heroZ;
            pending.agentsRead = true;
        }
        pending.states = frame.states;
        pending.current = frame.current;
        pending.itemsVersion = frame.itemsVersion;
        std::copy(std::begin(frame.query), std::end(frame.query), std::begin(pending.query));
        pending.items = frame.items;
        pending.picked = frame.picked;

        const std::size_t room = maxEvents > pending.events.size() ? maxEvents - pending.events.size() : 0;
        const std::size_t taken = std::min(room, frame.events.size());
        pending.events.insert(pending.events.end(), frame.events.begin(),
                              frame.events.begin() + static_cast<std::ptrdiff_t>(taken));
        pending.lostEvents += frame.lostEvents + (frame.events.size() - taken);
        for (LiveNotice& notice : frame.notices) pending.notices.push_back(std::move(notice));
        if (frame.structure) pending.structure = std::move(frame.structure);
        if (frame.level) pending.level = std::move(frame.level);
        fresh = true;
    }
    frame.events.clear();
    frame.notices.clear();
    frame.lostEvents = 0;
    frame.agentsRead = false;
    frame.structure.reset();
    frame.level.reset();
}

}  // namespace Valmora::Ostrel::Studio
