#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "studio/LiveChannel.h"
#include "studio/LiveRecord.h"
#include "studio/Router.h"

namespace Valmora::Ostrel::Studio {

/// The server's side of the live view: a thread that takes the game's records from the channel
/// about twenty times a second and keeps what the pages are shown (the agents, the followed
/// agent's tree and states, its blackboard, the last 30 seconds of its events as a timeline, its
/// last query), and the messages each page's event stream sends: a snapshot of all of it when
/// the page connects (or falls too far behind), then what changed.
///
/// It never touches the game: only the channel's records. A page that is slow, or gone, holds up
/// its own stream only.
class LiveHub {
public:
    /// How far back the timeline reaches, in seconds of game time.
    static constexpr float kTimelineSeconds = 30.0f;

    explicit LiveHub(LiveChannel& channel);
    ~LiveHub();
    LiveHub(const LiveHub&) = delete;
    LiveHub& operator=(const LiveHub&) = delete;

    /// Starts taking records on a thread of its own.
    void Start();
    /// Stops the thread and ends every stream soon; harmless when not started.
    void Stop();
    /// Takes and keeps what the game handed over since the last call (the thread's work; tests).
    void TakeRecords();

    /// Where one page's stream stands.
    struct Cursor {
        bool started = false;
        std::uint64_t version = 0;
        std::uint64_t seq = 0;  // the last timeline entry sent
        std::uint32_t structure = 0;
        std::uint64_t level = 0;
        std::uint64_t keys = 0;
        std::uint32_t items = 0;
    };
    /// The next message of a page's event stream ("event: NAME\ndata: JSON\n\n"): the snapshot
    /// first, then what changed, waiting up to `wait` for a change; a comment that keeps the
    /// connection alive when nothing did. Empty once the hub stops.
    [[nodiscard]] std::string NextMessage(Cursor& cursor, std::chrono::milliseconds wait);

    [[nodiscard]] bool IsStopping() const;

private:
    struct Entry {
        std::uint64_t seq;
        float time;
        std::string json;
    };

    void Fold(LiveFrame& frame);
    void FoldEvents(const LiveFrame& frame);
    void UseStructure(std::shared_ptr<const LiveStructure> structure);
    void AddEntry(float time, std::string json);
    [[nodiscard]] std::string Label(std::int32_t slot) const;
    [[nodiscard]] std::string Message(Cursor& cursor);
    void Run();

    LiveChannel& channel;
    LiveFrame taken;

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    std::thread thread;

    // What the pages are shown; guarded by `mutex`.
    std::uint64_t version = 0;
    LiveFrame latest;  // the latest state (events and notices are not kept here)
    std::shared_ptr<const LiveStructure> structure;
    std::string followJson;  // the structure as the page draws it
    std::string levelJson = "null";
    std::uint64_t levelVersion = 0;
    std::vector<LiveValue> values;  // the followed agent's keys now
    std::uint64_t keysVersion = 0;
    std::deque<Entry> timeline;
    std::uint64_t nextSeq = 1;
    std::uint64_t lostEvents = 0;
};

/// Adds the live view's requests to `router`, below the editor's:
///
/// - `GET api/live/status`: `{"live": true}` (in the place of the editor's answer), so the page
///   knows a game runs beside it;
/// - `GET api/live/events`: the event stream (server-sent events) of `hub`; watching makes the
///   game record, and a page that closes it stops costing the game anything;
/// - `POST api/live/command` `{"command": "pause" | "resume" | "step" | "slow-motion", "count",
///   "factor"}`, `POST api/live/follow` `{"agent"}`, `POST api/live/key` `{"agent", "key",
///   "value"}`: carried out by the game at its next frame; the answer waits for that (a second at
///   most): `{"ok", "message"}`, 422 when the game refused (a value that is not one for the key),
///   202 when the game has not got to it yet.
///
/// `channel` and `hub` must outlive the router.
void AddLiveRoutes(Router& router, LiveChannel& channel, LiveHub& hub);

}  // namespace Valmora::Ostrel::Studio
