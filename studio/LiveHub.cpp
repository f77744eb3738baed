/*
 * Collects what the game hands over and serves it to the pages that watch. The hub's own thread
 * takes a record from the channel about every 50 ms, folds it into the latest state, the key
 * values and a timeline of ready JSON texts under one mutex, then wakes the waiting streams. Each
 * stream keeps a cursor of the versions it has sent, from which NextMessage builds a full snapshot
 * the first time and later leaves out large parts that have not changed. The routes at the end
 * open those streams and turn POST bodies into commands for the channel.
 */
#include "studio/LiveHub.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Valmora::Ostrel::Studio {

namespace {

using json = nlohmann::ordered_json;

// Records are taken and pages told about this often; a page draws no faster anyway.
constexpr auto kTakeInterval = std::chrono::milliseconds(50);
// Beyond this the oldest entries go even within the 30 seconds (a tree that flips every tick).
constexpr std::size_t kMaxEntries = 60000;

// Keeps two decimals, so 3.14159 becomes 3.14. The result is a double because JSON numbers are
// written as doubles here: 3.14 held in a float would be written with stray digits.
double Rounded(float value) {
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

const char* StateName(State state) {
    switch (state) {
        case State::Success:
            return "success";
        case State::Failure:
            return "failure";
        case State::Aborted:
            return "aborted";
        case State::Running:
            return "running";
    }
    return "running";
}

const char* AbortModeName(std::uint8_t mode) {
    switch (mode) {
        case 1:
            return "self";
        case 2:
            return "lower priority";
        case 3:
            return "both";
        default:
            return "none";
    }
}

/// The slots' states as one letter each: r on the running path, s succeeded, f failed, a aborted,
/// . not run since it was last left.
std::string StateLetters(const std::vector<std::uint8_t>& states) {
    // Starts as all dots, so a slot at Running without the started bit stays a dot. The started
    // bit is tested first and wins over the state in the low four bits: a started, a succeeded and
    // a failed slot give "rsf".
    std::string letters(states.size(), '.');
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::uint8_t value = states[i];
        if (value & LiveFrame::kStarted) {
            letters[i] = 'r';
            continue;
        }
        switch (static_cast<State>(value & 0x0F)) {
            case State::Success:
                letters[i] = 's';
                break;
            case State::Failure:
                letters[i] = 'f';
                break;
            case State::Aborted:
                letters[i] = 'a';
                break;
            case State::Running:
                break;
        }
    }
    return letters;
}

json AgentsJson(const LiveFrame& frame) {
    json agents = json::array();
    for (const LiveAgent& agent : frame.agents) {
        json entry = {{"id", agent.id},
                      {"name", agent.name},
                      {"tree", agent.tree},
                      {"alive", agent.alive},
                      {"distance", agent.distance < 0.0f ? json(nullptr) : json(Rounded(agent.distance))},
                      {"x", Rounded(agent.x)},
                      {"z", Rounded(agent.z)},
                      {"yaw", Rounded(agent.yaw)}};
        entry["sight"] = agent.hasSight ? json{{"fov", Rounded(agent.fov)},
                                               {"near", Rounded(agent.nearRange)},
                                               {"far", Rounded(agent.farRange)},
                                               {"seeing", agent.seeing}}
                                        : json(nullptr);
        json patrol = json::array();
        for (int i = 0; i < agent.patrolCount; ++i)
            patrol.push_back({Rounded(agent.patrol[i][0]), Rounded(agent.patrol[i][1])});
        entry["patrol"] = std::move(patrol);
        agents.push_back(std::move(entry));
    }
    return agents;
}

json ItemsJson(const LiveFrame& frame) {
    // Version 0 gives null rather than an empty list. Items are arrays read by position: x, z,
    // score, then 1 or 0 for valid.
    if (frame.itemsVersion == 0) return nullptr;
    json items = json::array();
    for (const LiveItem& item : frame.items)
        items.push_back({Rounded(item.x), Rounded(item.z), Rounded(item.score), item.valid ? 1 : 0});
    return {{"query", frame.query}, {"items", std::move(items)}, {"picked", frame.picked}};
}

json LevelJson(const LiveLevel& level) {
    json boxes = json::array();
    for (const LiveLevel::Box& box : level.boxes)
        boxes.push_back(
            {Rounded(box.minX), Rounded(box.minZ), Rounded(box.maxX), Rounded(box.maxZ), Rounded(box.top)});
    json routes = json::array();
    for (const auto& route : level.routes) {
        json points = json::array();
        for (const auto& [x, z] : route) points.push_back({Rounded(x), Rounded(z)});
        routes.push_back(std::move(points));
    }
    return {{"boxes", std::move(boxes)}, {"routes", std::move(routes)}};
}

/// The followed agent's trees as one tree document in the file form the page draws: each
/// sub-tree task holds, as its children, the nodes of the tree it runs. Beside it, each slot's
/// path in that document, its own file and its path there.
json FollowJson(const LiveStructure& structure) {
    const std::size_t count = structure.nodes.size();
    // Nodes name only their parent, so one pass first sorts them into lists per parent. Each list
    // ascends by slot, and that order gives the index in a path.
    std::vector<std::vector<std::int32_t>> children(count), decorators(count), services(count);
    std::vector<std::int32_t> nestedRoot(count, -1);
    for (std::size_t slot = 0; slot < count; ++slot) {
        const LiveStructure::Node& node = structure.nodes[slot];
        // A node without a usable parent joins no list. Unless it is slot 0, it is not drawn and
        // its paths stay empty.
        if (node.parent < 0 || static_cast<std::size_t>(node.parent) >= count) continue;
        const auto at = static_cast<std::size_t>(node.parent);
        const auto self = static_cast<std::int32_t>(slot);
        switch (node.place) {
            case LiveStructure::Place::Child:
                children[at].push_back(self);
                break;
            case LiveStructure::Place::Decorator:
                decorators[at].push_back(self);
                break;
            case LiveStructure::Place::Service:
                services[at].push_back(self);
                break;
            case LiveStructure::Place::NestedRoot:
                nestedRoot[at] = self;
                break;
            case LiveStructure::Place::Root:
                break;
        }
    }
    std::vector<std::string> paths(count), filePaths(count);
    // Renders a slot and what hangs below it, noting its two paths on the way. `path` follows the
    // drawn document, `filePath` the node's own file, and the two part at a nested tree. It is a
    // std::function because it calls itself.
    std::function<json(std::int32_t, const std::string&, const std::string&)> render =
        [&](std::int32_t slot, const std::string& path, const std::string& filePath) -> json {
        const auto at = static_cast<std::size_t>(slot);
        paths[at] = path;
        filePaths[at] = filePath;
        const LiveStructure::Node& node = structure.nodes[at];
        json out = {{"type", node.type}};
        if (!node.nodeName.empty()) out["nodeName"] = node.nodeName;
        const auto list = [&](const std::vector<std::int32_t>& slots, const char* member,
                              const std::string& base, const std::string& fileBase) {
            json items = json::array();
            for (std::size_t i = 0; i < slots.size(); ++i) {
                const std::string index = fmt::format(".{}[{}]", member, i);
                items.push_back(render(slots[i], base + index, fileBase + index));
            }
            if (!items.empty()) out[member] = std::move(items);
        };
        list(decorators[at], "decorators", path, filePath);
        list(services[at], "services", path, filePath);
        // With a nested tree, its nodes take the place of the task's own children. If the task is
        // at "$.root.children[2]", the nested root's first child is drawn at
        // "$.root.children[2].children[0]" while its file path is "$.root".
        if (nestedRoot[at] >= 0) {
            // The nested tree's root stands for nothing in the drawing; its child runs under the
            // task, and in its own file it is that file's "root".
            const auto root = static_cast<std::size_t>(nestedRoot[at]);
            paths[root].clear();
            filePaths[root] = "$";
            json items = json::array();
            for (std::size_t i = 0; i < children[root].size(); ++i)
                items.push_back(
                    render(children[root][i], path + ".children[" + std::to_string(i) + "]", "$.root"));
            if (!items.empty()) out["children"] = std::move(items);
        } else {
            list(children[at], "children", path, filePath);
        }
        return out;
    };
    json document = {{"type", "BehaviourTree"}, {"root", nullptr}};
    if (count > 0) {
        paths[0] = "$";
        filePaths[0] = "$";
        // Slot 0 is not drawn as a node itself: its first child becomes the document's "root".
        // Without a child that stays null.
        if (!children[0].empty()) document["root"] = render(children[0].front(), "$.root", "$.root");
    }
    json nodes = json::array();
    // Entries stand in slot order, so an event's slot is also an index into this array. A tree
    // number outside the list gives an empty file name.
    for (std::size_t slot = 0; slot < count; ++slot) {
        const LiveStructure::Node& node = structure.nodes[slot];
        const auto tree = static_cast<std::size_t>(node.tree);
        nodes.push_back({{"slot", slot},
                         {"path", paths[slot]},
                         {"order", node.order},
                         {"description", node.description},
                         {"displayName", node.displayName},
                         {"nodeName", node.nodeName},
                         {"file", tree < structure.trees.size() ? structure.trees[tree].file : std::string()},
                         {"filePath", filePaths[slot]}});
    }
    json keys = json::array();
    for (const LiveStructure::KeyInfo& key : structure.keys)
        keys.push_back({{"name", key.name}, {"type", key.type}, {"sync", key.sync}});
    json trees = json::array();
    for (const LiveStructure::Tree& tree : structure.trees)
        trees.push_back({{"file", tree.file}, {"host", tree.host}});
    return {{"agent", structure.agent},  {"name", structure.agentName},     {"version", structure.version},
            {"trees", std::move(trees)}, {"document", std::move(document)}, {"nodes", std::move(nodes)},
            {"keys", std::move(keys)}};
}

}  // namespace

LiveHub::LiveHub(LiveChannel& liveChannel) : channel(liveChannel) {
    // Take swaps buffers with the channel, so this record's storage is what the game fills next
    // and needs the full size. `latest` is given state but no events, hence the 0.
    taken.Reserve(channel.MaxEvents());
    latest.Reserve(0);
}

LiveHub::~LiveHub() {
    Stop();
}

void LiveHub::Start() {
    if (thread.joinable()) return;
    thread = std::thread([this] { Run(); });
}

void LiveHub::Stop() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    // Wakes the hub's thread and the streams waiting in NextMessage. The join comes after the lock
    // is released, because Run needs the mutex to see `stopping` and leave its loop.
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

bool LiveHub::IsStopping() const {
    const std::lock_guard lock(mutex);
    return stopping;
}

void LiveHub::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        // TakeRecords locks the mutex itself, so it must not be held here. The wait below lasts
        // the full interval unless the hub stops: other notifications do not satisfy its test.
        lock.unlock();
        TakeRecords();
        lock.lock();
        changed.wait_for(lock, kTakeInterval, [this] { return stopping; });
    }
}

void LiveHub::TakeRecords() {
    if (!channel.Take(taken)) return;
    {
        const std::lock_guard lock(mutex);
        Fold(taken);
    }
    // Must come before the next Take, which gives these buffers back to the game: events left in
    // them would be folded a second time.
    taken.ClearHandedOver();
    changed.notify_all();
}

// Brings one record into the hub's state. The caller holds the mutex, so pages see all of it or
// none, and a new structure reaches them together with its states. `latest.time` is set ahead of
// the rest because UseStructure stamps its entry with it.
void LiveHub::Fold(LiveFrame& frame) {
    latest.time = frame.time;
    // The events name the structure they were recorded with, which a new one replaces only after
    // them: they are read first.
    FoldEvents(frame);
    lostEvents += frame.lostEvents;
    for (const LiveNotice& notice : frame.notices) {
        AddEntry(notice.time, json{{"kind", "notice"},
                                   {"f", notice.frame},
                                   {"ok", notice.ok},
                                   {"file", notice.file},
                                   {"message", notice.message}}
                                  .dump(-1, ' ', false, json::error_handler_t::replace));
    }
    if (frame.structure) UseStructure(std::move(frame.structure));
    if (frame.level) {
        levelJson = LevelJson(*frame.level).dump();
        ++levelVersion;
    }
    latest.TakeStateOf(frame);
    // Thirty seconds of game time back from now; a game that started again starts a new timeline.
    while (!timeline.empty() && (timeline.front().time < latest.time - kTimelineSeconds ||
                                 timeline.front().time > latest.time + 1.0f || timeline.size() > kMaxEntries))
        timeline.pop_front();
    ++version;
}

// Turns recorded events into timeline entries and keeps the key values current. Slot and key
// numbers index the structure held now, so events recorded with another one are skipped, and so
// are numbers out of range.
void LiveHub::FoldEvents(const LiveFrame& frame) {
    const std::uint32_t current = structure ? structure->version : 0;
    const std::vector<LiveEvent>& events = frame.events;
    // Which nodes each jump ended: they name it by how far back it stands.
    std::vector<std::vector<std::int32_t>> ended(events.size());
    // An abort stands before the finishes it caused, so these are gathered in a pass of their own.
    // A finish at index 7 with distance 2 goes to the list of the event at index 5. A distance
    // reaching before the first event is ignored.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const LiveEvent& event = events[i];
        if (event.kind == LiveEvent::Kind::Finished && event.causeDistance > 0 &&
            static_cast<std::size_t>(event.causeDistance) <= i)
            ended[i - static_cast<std::size_t>(event.causeDistance)].push_back(event.slot);
    }
    // The sequence number of each event's entry, by which a later finish names its cause; 0 for an
    // event that was skipped.
    std::vector<std::uint64_t> seqOf(events.size(), 0);
    const auto slotCount = static_cast<std::int32_t>(structure ? structure->nodes.size() : 0);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const LiveEvent& event = events[i];
        if (event.structure != current || !structure) continue;
        json entry = {{"f", event.frame}};
        switch (event.kind) {
            case LiveEvent::Kind::Entered:
            case LiveEvent::Kind::Finished:
                if (event.slot < 0 || event.slot >= slotCount) continue;
                entry["kind"] = event.kind == LiveEvent::Kind::Entered ? "enter" : "finish";
                entry["slot"] = event.slot;
                entry["label"] = Label(event.slot);
                if (event.kind == LiveEvent::Kind::Finished) entry["state"] = StateName(event.state);
                if (event.causeDistance > 0 && static_cast<std::size_t>(event.causeDistance) <= i)
                    entry["cause"] = seqOf[i - static_cast<std::size_t>(event.causeDistance)];
                break;
            case LiveEvent::Kind::Key: {
                if (event.key < 0 || static_cast<std::size_t>(event.key) >= structure->keys.size()) continue;
                const auto key = static_cast<std::size_t>(event.key);
                entry["kind"] = "key";
                entry["key"] = structure->keys[key].name;
                entry["value"] = FormatLiveValue(event.value);
                // Kept so that a page connecting later is sent the current value. The raised
                // version makes Message send the values to pages already connected.
                if (key < values.size()) values[key] = event.value;
                ++keysVersion;
                break;
            }
            case LiveEvent::Kind::Abort: {
                if (event.slot < 0 || event.slot >= slotCount) continue;
                entry["kind"] = "abort";
                entry["slot"] = event.slot;
                entry["label"] = Label(event.slot);
                entry["observer"] = event.observer;
                entry["observerLabel"] =
                    event.observer >= 0 && event.observer < slotCount ? Label(event.observer) : std::string();
                entry["mode"] = AbortModeName(event.abortMode);
                entry["did"] = event.abortedOwnBranch ? "self" : "lower priority";
                json slots = json::array();
                json labels = json::array();
                for (const std::int32_t slot : ended[i]) {
                    if (slot < 0 || slot >= slotCount) continue;
                    slots.push_back(slot);
                    labels.push_back(Label(slot));
                }
                entry["ended"] = std::move(slots);
                entry["endedLabels"] = std::move(labels);
                break;
            }
        }
        // Read before AddEntry raises it, so this is the number the entry is about to get.
        seqOf[i] = nextSeq;
        // Should a text hold bytes that are not valid UTF-8, `replace` writes a substitute
        // character where the default handler would throw.
        AddEntry(event.time, entry.dump(-1, ' ', false, json::error_handler_t::replace));
    }
}

void LiveHub::AddEntry(float time, std::string text) {
    // The sequence number and time go in front, so every entry reads the same way.
    const std::uint64_t seq = nextSeq++;
    // `text` must be an object with at least one member: its opening brace is cut off and the head
    // ends in a comma. With number 12 and time 3.5, {"f":7} becomes {"seq":12,"t":3.500,"f":7}.
    char head[64];
    std::snprintf(head, sizeof head, "{\"seq\":%llu,\"t\":%.3f,", static_cast<unsigned long long>(seq),
                  static_cast<double>(time));
    timeline.push_back(Entry{seq, time, head + text.substr(1)});
}

void LiveHub::UseStructure(std::shared_ptr<const LiveStructure> next) {
    // A new version of the same agent's trees keeps the timeline; the first structure counts as
    // another agent.
    const bool otherAgent = !structure || structure->agent != next->agent;
    structure = std::move(next);
    values.clear();
    for (const LiveStructure::KeyInfo& key : structure->keys) values.push_back(key.value);
    ++keysVersion;
    followJson = structure->agent == 0
                     ? std::string("null")
                     : FollowJson(*structure).dump(-1, ' ', false, json::error_handler_t::replace);
    if (otherAgent) {
        // Another agent's timeline: what the previous one did is no part of it.
        timeline.clear();
        if (structure->agent != 0) {
            AddEntry(latest.time, json{{"kind", "follow"}, {"name", structure->agentName}}.dump(
                                      -1, ' ', false, json::error_handler_t::replace));
        }
    }
}

// The caller has checked that a structure is held and that `slot` is in its range. A node of type
// Wait without a display name, whose node name is Guard, reads Wait "Guard".
std::string LiveHub::Label(std::int32_t slot) const {
    const LiveStructure::Node& node = structure->nodes[static_cast<std::size_t>(slot)];
    const std::string& name = node.displayName.empty() ? node.type : node.displayName;
    return node.nodeName.empty() ? name : name + " \"" + node.nodeName + "\"";
}

std::string LiveHub::NextMessage(Cursor& cursor, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex);
    // The first message goes out at once. Later ones wait until the version differs from the one
    // sent last or `wait` is over. A change made between two calls is not missed, since the test
    // runs before any waiting.
    if (cursor.started) {
        changed.wait_for(lock, wait, [&] { return stopping || version != cursor.version; });
    }
    if (stopping) return std::string();
    // A line starting with a colon is a comment in an event stream, which the browser skips. It
    // still puts a quiet connection to use, and Stream::Next passes on the result of that write.
    if (cursor.started && version == cursor.version) return ": nothing new\n\n";
    return Message(cursor);
}

// Builds one event for the page behind `cursor` and moves the cursor up to it; the caller holds
// the mutex. Live state, agents and node states go in each message, the versioned parts in a
// snapshot or when the cursor's version differs. Parts kept as JSON text are collected in `tail`
// instead of being parsed again.
std::string LiveHub::Message(Cursor& cursor) {
    const bool snapshot = !cursor.started;
    json message;
    message["live"] = {{"frame", latest.frame},           {"time", Rounded(latest.time)},
                       {"paused", latest.paused},         {"pace", latest.pace},
                       {"slowMotion", latest.slowMotion}, {"followed", latest.followed},
                       {"ticks", latest.ticks},           {"lostEvents", lostEvents}};
    message["agents"] = AgentsJson(latest);
    message["hero"] =
        latest.hasHero ? json{{"x", Rounded(latest.heroX)}, {"z", Rounded(latest.heroZ)}} : json(nullptr);
    const std::uint32_t structureVersion = structure ? structure->version : 0;
    const bool following = structure && structure->agent != 0;
    message["states"] = following ? json(StateLetters(latest.states)) : json("");
    message["current"] = latest.current;
    std::string tail;
    if (snapshot || cursor.structure != structureVersion) {
        tail += ",\"follow\":" + (followJson.empty() ? std::string("null") : followJson);
        cursor.structure = structureVersion;
    }
    if (snapshot || cursor.level != levelVersion) {
        tail += ",\"level\":" + levelJson;
        cursor.level = levelVersion;
    }
    if (snapshot || cursor.keys != keysVersion) {
        json texts = json::array();
        for (const LiveValue& value : values) texts.push_back(FormatLiveValue(value));
        message["keys"] = std::move(texts);
        cursor.keys = keysVersion;
    }
    if (snapshot || cursor.items != latest.itemsVersion) {
        message["eqs"] = ItemsJson(latest);
        cursor.items = latest.itemsVersion;
    }
    // Entries the page has not had, in order; a page that connects gets the whole window.
    tail += ",\"timeline\":[";
    bool first = true;
    // Entries stand in ascending sequence order, which the binary search relies on. With 41 sent
    // last and 38 to 45 held, it starts at 42.
    for (auto it = std::lower_bound(timeline.begin(), timeline.end(), cursor.seq + 1,
                                    [](const Entry&entry, std::uint64_t seq) { return entry.seq < seq; });
         it != timeline.end(); ++it) {
        if (!first) tail += ',';
        tail += it->json;
        first = false;
    }
    tail += ']';
    // An empty timeline leaves the cursor alone. Numbers go on rising after a clear, so later
    // entries are still newer than it.
    if (!timeline.empty()) cursor.seq = timeline.back().seq;
    cursor.started = true;
    cursor.version = version;
    std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
    // Puts the collected text in front of the closing brace. `tail` starts with a comma, which
    // fits because the message already has members. The dump is a single line, with line breaks
    // inside strings escaped, as one data field requires.
    body.insert(body.size() - 1, tail);
    return std::string(snapshot ? "event: snapshot\ndata: " : "event: update\ndata: ") + body + "\n\n";
}

// ---- requests ----------------------------------------------------------------------------------------

namespace {

// Live views open at once; more would take the server's threads from the editor's requests.
constexpr int kMaxStreams = 8;
constexpr auto kCommandWait = std::chrono::milliseconds(1000);
constexpr auto kStreamWait = std::chrono::milliseconds(1000);
// The least time between two messages to one page: the changes of that time go in one.
constexpr auto kMessageGap = std::chrono::milliseconds(60);

json BodyOf(const Request& request) {
    // Only the start is compared, so a charset after the type is accepted.
    if (request.Header("content-type").rfind("application/json", 0) != 0)
        throw std::invalid_argument("the body must be application/json");
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw std::invalid_argument("the body must be a JSON object");
    return body;
}

std::uint32_t AgentOf(const json& body) {
    const auto it = body.find("agent");
    // Negative numbers, fractions and texts fail as not unsigned. The upper limit is tested at 64
    // bits, so 4294967296 is refused instead of being cut to 0.
    if (it == body.end() || !it->is_number_unsigned() || it->get<std::uint64_t>() > 0xFFFFFFFFu)
        throw std::invalid_argument("the body needs \"agent\", an agent's number from the live view");
    return it->get<std::uint32_t>();
}

std::string TextOf(const json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end() || !it->is_string())
        throw std::invalid_argument(std::string("the body needs \"") + name + "\" as a text");
    return it->get<std::string>();
}

// 202 is for a command without an outcome, which the game may still carry out after a timeout. A
// finished one gives 200, or 422 when it did not succeed.
Response Outcome(const LiveCommandResult& result) {
    if (!result.done) return Response::Json(json{{"ok", false}, {"message", result.message}}.dump(), 202);
    return Response::Json(json{{"ok", result.ok}, {"message", result.message}}.dump(), result.ok ? 200 : 422);
}

/// One page's stream: counted as a watcher for as long as the connection lasts.
struct Stream {
    Stream(LiveChannel& liveChannel, LiveHub& liveHub, std::shared_ptr<std::atomic<int>> open)
        : channel(liveChannel), hub(liveHub), streams(std::move(open)) {
        channel.AddWatcher();
    }
    // Gives back both the watcher and the place among the open streams that the route took before
    // making this object.
    ~Stream() {
        channel.RemoveWatcher();
        streams->fetch_sub(1);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool Next(StreamSink& sink) {
        if (cursor.started) {
            // Changes close together go out together.
            const auto since = std::chrono::steady_clock::now() - lastSent;
            // With the last message 20 ms ago this sleeps 40 ms. What changes meanwhile is merged
            // by the hub and goes into the next message.
            if (since < kMessageGap) std::this_thread::sleep_for(kMessageGap - since);
        }
        const std::string message = hub.NextMessage(cursor, kStreamWait);
        if (message.empty()) return false;
        lastSent = std::chrono::steady_clock::now();
        return sink.Write(message);
    }

    LiveChannel& channel;
    LiveHub& hub;
    std::shared_ptr<std::atomic<int>> streams;  // held: the routes may go before the stream does
    LiveHub::Cursor cursor;
    std::chrono::steady_clock::time_point lastSent;
};

}  // namespace

// Adds the live view's routes. `channel` and `hub` are captured by reference, so both must outlive
// the router's use of these handlers and the open streams.
void AddLiveRoutes(Router& router, LiveChannel& channel, LiveHub& hub) {
    auto open = std::make_shared<std::atomic<int>>(0);
    router.Add("GET", "api/live/status", [](const Request&, std::string_view) {
        return Response::Json(json{{"live", true}}.dump());
    });
    router.Add("GET", "api/live/events", [&channel, &hub, open](const Request&, std::string_view) {
        // fetch_add gives the count before this stream, so 0 to 7 pass and the ninth is refused.
        // Each early return has to take its count back, as no Stream exists yet to do it.
        if (open->fetch_add(1) >= kMaxStreams) {
            open->fetch_sub(1);
            return Response::Error(503, "too many live views are open; close one and reload this page");
        }
        if (hub.IsStopping()) {
            open->fetch_sub(1);
            return Response::Error(503, "the game is stopping");
        }
        // Stream cannot be copied, so the handler holds it through a shared pointer; the last copy
        // to go ends the watch.
        auto stream = std::make_shared<Stream>(channel, hub, open);
        Response response;
        response.contentType = "text/event-stream";
        response.headers.emplace_back("X-Accel-Buffering", "no");
        response.stream = [stream](StreamSink& sink) { return stream->Next(sink); };
        return response;
    });
    router.Add("POST", "api/live/command", [&channel](const Request& request, std::string_view) {
        LiveCommand command;
        try {
            const json body = BodyOf(request);
            const std::string name = TextOf(body, "command");
            if (name == "pause") {
                command.kind = LiveCommand::Kind::Pause;
            } else if (name == "resume") {
                command.kind = LiveCommand::Kind::Resume;
            } else if (name == "step") {
                command.kind = LiveCommand::Kind::Step;
                // One frame when left out. A count of another type, such as a text, makes value()
                // throw the library's own exception, which is why there is a second catch below.
                command.count = body.value("count", 1);
                if (command.count < 1 || command.count > 600)
                    throw std::invalid_argument("\"count\" is a number of frames from 1 to 600");
            } else if (name == "slow-motion") {
                command.kind = LiveCommand::Kind::SlowMotion;
                const auto factor = body.find("factor");
                if (factor == body.end() || !factor->is_number() || !(factor->get<double>() >= 0.05) ||
                    factor->get<double>() > 1.0)
                    throw std::invalid_argument("\"factor\" is a number from 0.05 to 1");
                command.factor = factor->get<float>();
            } else {
                throw std::invalid_argument(
                    "\"command\" is one of pause, resume, step and slow-motion, not \"" + name + "\"");
            }
        } catch (const std::invalid_argument& bad) {
            return Response::Error(400, bad.what());
        } catch (const nlohmann::json::exception& bad) {
            return Response::Error(400, bad.what());
        }
        return Outcome(channel.PostAndWait(std::move(command), kCommandWait));
    });
    router.Add("POST", "api/live/follow", [&channel](const Request& request, std::string_view) {
        LiveCommand command;
        command.kind = LiveCommand::Kind::Follow;
        try {
            // 0 is accepted and means following nobody.
            command.agent = AgentOf(BodyOf(request));
        } catch (const std::invalid_argument& bad) {
            return Response::Error(400, bad.what());
        }
        return Outcome(channel.PostAndWait(std::move(command), kCommandWait));
    });
    router.Add("POST", "api/live/key", [&channel](const Request& request, std::string_view) {
        LiveCommand command;
        command.kind = LiveCommand::Kind::SetKey;
        try {
            const json body = BodyOf(request);
            command.agent = AgentOf(body);
            command.key = TextOf(body, "key");
            // Has to be a JSON text for numbers too: "5" is accepted, 5 is not.
            command.value = TextOf(body, "value");
        } catch (const std::invalid_argument& bad) {
            return Response::Error(400, bad.what());
        }
        return Outcome(channel.PostAndWait(std::move(command), kCommandWait));
    });
}

}  // namespace Valmora::Ostrel::Studio
