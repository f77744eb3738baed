// The server's side of the live view, in-process: the page's event stream made from the game's
// records, and the requests that steer the game, with a thread standing in for the game.

#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "studio/LiveChannel.h"
#include "studio/LiveHub.h"
#include "studio/Router.h"

namespace Valmora::Ostrel::Studio {
namespace {

using json = nlohmann::json;

// The fixture gives the router this token and `Send` puts the same one in front of each path, so
// both sides have to read it from here.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// Gathers what a stream writes into one string. The text adds up over calls, so a test clears it
// before asking the stream for its next message.
class Collect final : public StreamSink {
public:
    bool Write(std::string_view data) override {
        text += data;
        return true;
    }
    std::string text;
};

/// The JSON of a stream message "event: NAME\ndata: JSON\n\n", and its name.
json Data(const std::string& message, std::string& name) {
    // Both "event: " and "\ndata: " are 7 characters long, hence the two sevens. In "event:
    // update\ndata: {}\n\n" the search gives 13, the name is the 6 characters from 7, and the JSON
    // starts at 20. The text must hold a single message: the parser accepts the blank line at the
    // end but not a second message after it.
    const auto data = message.find("\ndata: ");
    EXPECT_NE(data, std::string::npos) << message;
    name = message.substr(7, data - 7);
    return json::parse(message.substr(data + 7));
}

/// A followed agent whose tree is a selector over two tasks, and a key.
std::shared_ptr<LiveStructure> Structure() {
    auto structure = std::make_shared<LiveStructure>();
    structure->agent = 4;
    structure->version = 1;
    structure->agentName = "Grunt A";
    structure->trees.push_back({"Trees/T.tree.json", 0, 4, -1});
    using Place = LiveStructure::Place;
    // A node's slot is its index in this list: 0 the root, 1 the selector "Guard", 2 "Look", 3
    // "Doze". The events and the states in the tests use these numbers, so a change of order here
    // changes what they mean.
    structure->nodes = {
        {0, -1, -1, Place::Root, "RootNode", "Root", "", ""},
        {0, 0, 0, Place::Child, "SelectorNode", "Selector", "Guard", ""},
        {0, 1, 1, Place::Child, "WaitTask", "Wait", "Look", "Wait: 1s"},
        {0, 2, 1, Place::Child, "WaitTask", "Wait", "Doze", "Wait: 9s"},
    };
    structure->keys.push_back({"Alarm", "BoolKey", false, {}});
    return structure;
}

// The structure number matches the version set in `Structure()`, which ties the event to that
// tree. The slot is an index into its nodes, or -1 for an event that belongs to no node, such as a
// key's change.
LiveEvent Event(LiveEvent::Kind kind, std::int32_t slot, float time) {
    LiveEvent event;
    event.kind = kind;
    event.slot = slot;
    event.structure = 1;
    event.time = time;
    return event;
}

class LiveHubTest : public ::testing::Test {
public:
    LiveHubTest() : hub(channel), router(AccessRules{.token = kToken}) {
        AddLiveRoutes(router, channel, hub);
        frame.Reserve(64);
    }

    // Calls the router directly, with no socket between. The token becomes the first part of the
    // path, and a content type is set only when there is a body, so the GET goes without one.
    Response Send(const std::string& method, const std::string& path, const std::string& body = {}) {
        Request request;
        request.method = method;
        request.path = "/" + std::string(kToken) + "/" + path;
        request.headers["host"] = "127.0.0.1:8123";
        if (!body.empty()) request.headers["content-type"] = "application/json";
        request.body = body;
        return router.Handle(request);
    }

    // The order of these members matters: the hub is constructed from the channel, so the channel
    // comes first. Destruction runs the other way, so the router goes before the channel and the
    // hub its routes were given.
    LiveChannel channel;
    LiveHub hub;
    Router router;
    LiveFrame frame;
};

// A record takes three steps to reach the page: `Publish` puts the frame in the channel,
// `TakeRecords` moves it into the hub, and a call of the stream writes one message from what the
// hub holds. Both frames are taken before the first call, so the snapshot has to cover them
// together.
TEST_F(LiveHubTest, AStreamSendsASnapshotThenOnlyWhatChanged) {
    Response stream = Send("GET", "api/live/events");
    ASSERT_TRUE(stream.stream);
    EXPECT_EQ(stream.contentType, "text/event-stream");
    EXPECT_TRUE(channel.IsWatched());  // the page watches: the game records

    // A frame in which the observer's jump ended the dozing.
    frame.structure = Structure();
    frame.followed = 4;
    frame.time = 12.5f;
    // One state for each slot. In the snapshot's "rrra" the three started nodes give 'r' and the 2
    // of "Doze" gives 'a'.
    frame.states = {LiveFrame::kStarted, LiveFrame::kStarted, LiveFrame::kStarted, 2};
    frame.current = 2;
    channel.Publish(frame);
    hub.TakeRecords();
    frame.states = {LiveFrame::kStarted, LiveFrame::kStarted, LiveFrame::kStarted, 2};
    LiveEvent key = Event(LiveEvent::Kind::Key, -1, 12.6f);
    // An index into the structure's keys, where 0 is "Alarm".
    key.key = 0;
    key.value.kind = LiveValue::Kind::Bool;
    key.value.integer = 1;
    LiveEvent abort = Event(LiveEvent::Kind::Abort, 2, 12.6f);
    abort.observer = 1;
    abort.abortMode = 3;
    LiveEvent ended = Event(LiveEvent::Kind::Finished, 3, 12.6f);
    ended.state = State::Aborted;
    // Counts entries back to the cause: the abort is at index 1 of the events and this one at
    // index 2, so 1. The order of the list below must keep that distance.
    ended.causeDistance = 1;
    frame.events = {key, abort, ended, Event(LiveEvent::Kind::Entered, 2, 12.6f)};
    frame.time = 12.6f;
    channel.Publish(frame);
    hub.TakeRecords();

    Collect page;
    ASSERT_TRUE(stream.stream(page));
    std::string name;
    const json snapshot = Data(page.text, name);
    EXPECT_EQ(name, "snapshot");
    EXPECT_EQ(snapshot["follow"]["name"], "Grunt A");
    EXPECT_EQ(snapshot["follow"]["document"]["root"]["children"][1]["nodeName"], "Doze");
    EXPECT_EQ(snapshot["follow"]["nodes"][3]["path"], "$.root.children[1]");
    EXPECT_EQ(snapshot["states"], "rrra");
    EXPECT_EQ(snapshot["keys"], json::array({"true"}));
    const json& timeline = snapshot["timeline"];
    ASSERT_EQ(timeline.size(), 5u);  // following, the key, the abort, the node it ended, the one entered
    EXPECT_EQ(timeline[0]["kind"], "follow");
    EXPECT_EQ(timeline[1]["kind"], "key");
    EXPECT_EQ(timeline[1]["value"], "true");
    EXPECT_EQ(timeline[2]["kind"], "abort");
    EXPECT_EQ(timeline[2]["label"], "Wait \"Look\"");
    EXPECT_EQ(timeline[2]["observerLabel"], "Selector \"Guard\"");
    EXPECT_EQ(timeline[2]["mode"], "both");
    EXPECT_EQ(timeline[2]["endedLabels"], json::array({"Wait \"Doze\""}));
    // The distance within the frame has become the sequence number of the abort's own entry, which
    // still identifies it once entries of other frames are around it.
    EXPECT_EQ(timeline[3]["cause"], timeline[2]["seq"]);

    // Next: only the new entry; the tree, unchanged, is not sent again.
    frame.events = {Event(LiveEvent::Kind::Finished, 2, 13.0f)};
    frame.events[0].state = State::Success;
    frame.time = 13.0f;
    channel.Publish(frame);
    hub.TakeRecords();
    page.text.clear();
    ASSERT_TRUE(stream.stream(page));
    const json update = Data(page.text, name);
    EXPECT_EQ(name, "update");
    EXPECT_FALSE(update.contains("follow"));
    ASSERT_EQ(update["timeline"].size(), 1u);
    EXPECT_EQ(update["timeline"][0]["state"], "success");

    // A page that goes costs nothing: the game stops recording.
    stream = Response();
    // Replacing the response destroyed its stream, the one watcher this test had.
    EXPECT_FALSE(channel.IsWatched());
}

// The answer carries the game's verdict, so a request has to wait for the other thread to complete
// its command. That thread must therefore be running before the first `Send`.
TEST_F(LiveHubTest, RequestsThatSteerTheGameAreCarriedOutByItAndAnsweredWithTheOutcome) {
    std::atomic<bool> done{false};
    std::thread game([&] {
        std::vector<LiveCommand> commands;
        while (!done) {
            // The deadline of 5 ms lets the loop look at `done` again even when no command
            // arrives; otherwise the join below could wait forever.
            channel.WaitForCommands(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
            channel.TakeCommands(commands);
            for (LiveCommand& command : commands) {
                const bool refused = command.kind == LiveCommand::Kind::SetKey && command.value == "maybe";
                channel.Complete(command, !refused,
                                 refused ? "\"maybe\" is not a value for the BoolKey Alarm" : "");
            }
            commands.clear();
        }
    });
    EXPECT_EQ(Send("POST", "api/live/command", R"({"command": "pause"})").status, 200);
    EXPECT_EQ(Send("POST", "api/live/key", R"({"agent": 4, "key": "Alarm", "value": "true"})").status, 200);
    const Response refused =
        Send("POST", "api/live/key", R"({"agent": 4, "key": "Alarm", "value": "maybe"})");
    EXPECT_EQ(refused.status, 422);
    EXPECT_NE(refused.body.find("not a value for the BoolKey Alarm"), std::string::npos) << refused.body;
    done = true;
    // From here on nobody completes commands, so the requests below have to be answered by the
    // routes alone. The join also has to come before `done` goes out of scope, as the thread reads
    // it by reference.
    game.join();

    // Requests the game could not carry out are refused before they reach it.
    const struct {
        const char* path;
        const char* body;
        // Looked for in the raw body, which is JSON text, so quotes inside a message appear there
        // with their backslashes.
        const char* says;
    } bad[] = {
        {"api/live/command", R"({"command": "jump"})", "one of pause, resume, step and slow-motion"},
        {"api/live/command", R"({"command": "step", "count": 0})", "from 1 to 600"},
        {"api/live/command", R"({"command": "slow-motion", "factor": 3})", "from 0.05 to 1"},
        {"api/live/follow", R"({"agent": "Grunt A"})", "an agent's number"},
        {"api/live/key", R"({"agent": 4, "value": "true"})", R"(needs \"key\" as a text)"},
        {"api/live/key", R"([1, 2])", "a JSON object"},
    };
    for (const auto& request : bad) {
        const Response answer = Send("POST", request.path, request.body);
        // 400 marks a request that is wrong in itself, unlike the 422 above for one the game
        // received and refused.
        EXPECT_EQ(answer.status, 400) << request.body;
        EXPECT_NE(answer.body.find(request.says), std::string::npos) << answer.body;
    }
}

}  // namespace
}  // namespace Valmora::Ostrel::Studio
