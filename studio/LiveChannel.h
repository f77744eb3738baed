#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "studio/LiveRecord.h"

namespace Valmora::Ostrel::Studio {

/// How a command from the page turned out, filled in by the game's thread.
struct LiveCommandResult {
    bool done = false;
    bool ok = false;
    std::string message;
};

/// A request of the page (or the editor's save), carried out by the game's thread at the start of
/// the next frame.
struct LiveCommand {
    enum class Kind : std::uint8_t {
        Pause,
        Resume,
        Step,        ///< `count` frames, then paused again
        SlowMotion,  ///< `factor` of the pace
        Follow,      ///< `agent` (0: none)
        SetKey,      ///< the followed `agent`'s key `key` to the text `value`
        Reload,      ///< the trees that use `file`, saved just now
    };
    Kind kind = Kind::Pause;
    int count = 1;
    float factor = 1.0f;
    std::uint32_t agent = 0;
    std::string key;
    std::string value;
    std::string file;
    /// Filled in once done; null when nobody waits for it.
    std::shared_ptr<LiveCommandResult> result;
};

/// The only things the game's thread and the studio's server threads share: the page's commands
/// on their way in, and the game's records on their way out.
///
/// The game never waits for the page: it appends a frame's record under a lock held only for the
/// copy (the server side holds it only to swap buffers), and takes the waiting commands with one
/// swap. Nothing of either side is allocated per frame once the buffers have their reserved size;
/// a server side that falls far behind loses events (counted), never the game's time.
class LiveChannel {
public:
    /// Reserves room for `maxEvents` events waiting to be taken.
    explicit LiveChannel(std::size_t maxEvents = 16384);

    // ---- the page's side --------------------------------------------------------------------

    /// Queues `command`; false (the command dropped) once the channel is closed.
    bool Post(LiveCommand command);
    /// Queues `command` and waits up to `timeout` for the game to carry it out. The outcome, or
    /// not done when the game did not get to it in time (it may still carry it out later) or the
    /// channel closed.
    LiveCommandResult PostAndWait(LiveCommand command, std::chrono::milliseconds timeout);

    /// A page watches (its event stream opened) or stopped watching. The game records only while
    /// at least one page watches.
    void AddWatcher() { watchers.fetch_add(1, std::memory_order_relaxed); }
    void RemoveWatcher() { watchers.fetch_sub(1, std::memory_order_relaxed); }

    /// Takes what the game handed over since the last call into `into`, whose previous contents
    /// (events, notices) must have been consumed: its buffers go to the game for reuse. False
    /// when nothing new was handed over (`into` unchanged).
    bool Take(LiveFrame& into);
    /// The most events that wait to be taken; a taker reserves this much (`LiveFrame::Reserve`).
    [[nodiscard]] std::size_t MaxEvents() const { return maxEvents; }

    /// Fails every waiting command and every later one, and wakes everyone waiting: the game is
    /// stopping.
    void Close();

    // ---- the game's side --------------------------------------------------------------------

    [[nodiscard]] bool IsWatched() const { return watchers.load(std::memory_order_relaxed) > 0; }
    /// True when commands wait; a plain load, for the frame's one test.
    [[nodiscard]] bool HasCommands() const { return waiting.load(std::memory_order_acquire); }
    /// Moves the waiting commands into `out` (which must be empty; its storage is reused).
    void TakeCommands(std::vector<LiveCommand>& out);
    /// Waits until `until` or a command arrives (a paused or paced game between its frames).
    void WaitForCommands(std::chrono::steady_clock::time_point until);
    /// Records how `command` turned out and wakes whoever waits for it.
    void Complete(const LiveCommand& command, bool ok, std::string message);

    /// Hands `frame` over: copies its latest state, appends its events and notices (clearing
    /// them in `frame`, which keeps their storage) and passes on its structure and level.
    void Publish(LiveFrame& frame);

private:
    std::atomic<int> watchers{0};
    std::atomic<bool> waiting{false};

    std::mutex commandMutex;
    std::condition_variable commandsArrived;
    std::condition_variable commandDone;
    std::vector<LiveCommand> commands;
    bool closed = false;

    std::mutex frameMutex;
    LiveFrame pending;
    bool fresh = false;
    std::size_t maxEvents;
};

}  // namespace Valmora::Ostrel::Studio
