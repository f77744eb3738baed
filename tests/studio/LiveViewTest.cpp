// The live view in-process: a running agent, the record the game hands over after each frame and
// the page's commands carried out at the start of the next one, with a real tree and blackboard
// read from files as the game reads them.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/FrameworkTypes.h"
#include "studio/LiveChannel.h"
#include "studio/LiveView.h"

namespace Valmora::Ostrel::Studio {
namespace {

namespace fs = std::filesystem;

// Both paths are relative to the asset root. They serve as the place the fixture writes to, the
// name the tree is loaded by and the file a reload names, and the tree's own "blackboard" entry
// must spell the second one the same way.
constexpr const char* kTree = "Trees/Guard.tree.json";
constexpr const char* kBlackboard = "Blackboards/Guard.blackboard.json";

// The guard idles until "Alarm" turns true; the observer on "Alert" then aborts the idling, a
// branch of lower priority.
constexpr const char* kGuardTree = R"({
    "type": "BehaviourTree",
    "blackboard": "Blackboards/Guard.blackboard.json",
    "root": {
        "type": "SelectorNode", "nodeName": "Guard",
        "children": [
            {"type": "SequencerNode", "nodeName": "Alert",
             "decorators": [{"type": "BlackboardConditionDecorator", "nodeName": "Alarm raised", "key": "Alarm",
                             "observerAbort": "LowPriority", "keyQuery": {"type": "BoolQuery", "comparer": true}}],
             "children": [{"type": "WaitTask", "nodeName": "Look", "waitTime": {"value": 100}}]},
            {"type": "SequencerNode", "nodeName": "Idle",
             "children": [{"type": "WaitTask", "nodeName": "Doze", "waitTime": {"value": 100}}]}
        ]
    }
})";

// Each key has its part: "Alarm" triggers the observer, "Rounds" keeps its class over a reload and
// refuses a text that is no number, and "Mood" changes its class.
constexpr const char* kGuardBlackboard = R"({
    "type": "Blackboard", "name": "Guard",
    "keys": [
        {"type": "BoolKey", "name": "Alarm"},
        {"type": "IntKey", "name": "Rounds"},
        {"type": "IntKey", "name": "Mood"}
    ]
})";

// Replaces the first occurrence only. "WaitTask" stands twice in the guard's tree, so replacing it
// changes "Look" and leaves "Doze" as it was. A text that is not found fails the test, since the
// edit it relies on would silently be missing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the whole text is written
    // before anything loads the file. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

// Runs a real agent in a scene, with a `LiveView` between it and the channel. A test plays the
// page by posting commands to the channel, drives the game with `Turn` and reads the record with
// `Take`. It all happens on one thread, so a command's effects can be checked as soon as `Turn`
// returns.
class LiveViewTest : public ::testing::Test {
public:
    void SetUp() override {
        RegisterFrameworkTypes();
        previousRoot = Engine::AssetDatabase::GetRoot();
        static int count = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // the tests within one program. The removal below clears what an earlier process with the
        // same id may have left.
        folder = fs::temp_directory_path() /
                 ("studio-live-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::remove_all(folder);
        WriteFile(folder / kTree, kGuardTree);
        WriteFile(folder / kBlackboard, kGuardBlackboard);
        // Set after the files are written and before the tree is loaded, because the load below
        // goes by a path relative to this root.
        Engine::AssetDatabase::SetRoot(folder);

        Engine::Time::Driver::Reset();
        Engine::Application::BeginPlay();
        Engine::Scene& scene =
            Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("LiveViewTest"));
        agent = &scene.CreateGameObject("Guard A");
        // The agent stays inactive until its runner has the tree, so the runner does not become
        // active without one.
        agent->SetActive(false);
        runner = &agent->AddComponent<BehaviourRunner>();
        std::string error;
        runner->SetSharedBehaviourTree(Engine::AssetDatabase::Load<BehaviourTree>(kTree, &error));
        // A failure here leaves `SetUp` before the view exists. GoogleTest then skips the test's
        // body but still calls `TearDown`, where resetting the empty `view` does nothing.
        ASSERT_TRUE(error.empty()) << error;
        agent->SetActive(true);

        LiveViewOptions options;
        options.pace = 0.0f;  // unpaced: the test runs frames as fast as it can
        view = std::make_unique<LiveView>(channel, std::move(options));
        taken.Reserve(channel.MaxEvents());
    }

    void TearDown() override {
        // The view goes first, while the scene and the agent it may follow still exist. The folder
        // goes last, after the asset root has been pointed back to where it was.
        view.reset();
        Engine::SceneManager::Shutdown();
        Engine::Application::EndPlay();
        Engine::Time::Driver::Reset();
        Engine::AssetDatabase::SetRoot(previousRoot);
        fs::remove_all(folder);
    }

    /// One turn of the frame loop as `Application::Run` makes it; true when a frame ran.
    bool Turn() {
        // Commands posted since the last turn are carried out in here, so a pause already holds
        // back the frame of this very turn. With no delta neither `RunFrame` nor `AfterFrame` is
        // called, and the frame count stands still.
        const std::optional<float> delta = view->BeforeFrame(1.0f / 60.0f);
        if (!delta) return false;
        Engine::Application::RunFrame(*delta);
        view->AfterFrame();
        return true;
    }

    /// What the game handed over since the last call; empty when nothing was.
    bool Take() {
        // Emptied first, so that events, notices or a structure found afterwards come from this
        // call. The other fields are not reset and mean nothing new when the result is false.
        taken.events.clear();
        taken.notices.clear();
        taken.structure.reset();
        return channel.Take(taken);
    }

    // The slot is the index in the structure's nodes, the same number that events and states use.
    // Decorators have slots too, which is how the test finds "Alarm raised".
    std::int32_t SlotNamed(const LiveStructure& structure, const std::string& name) const {
        for (std::size_t i = 0; i < structure.nodes.size(); ++i) {
            if (structure.nodes[i].nodeName == name) return static_cast<std::int32_t>(i);
        }
        ADD_FAILURE() << "no node \"" << name << "\"";
        return -1;
    }

    // Looks the key up in the blackboard the runner has at the moment of the call, so after a
    // reload it gives the new one's key. Null when there is no key of that name.
    std::shared_ptr<Key> KeyOf(const std::string& name) const {
        std::shared_ptr<Key> key;
        runner->GetBlackboard()->TryGetKey(name, key);
        return key;
    }

    // The value travels as text, as the page sends it, and is checked against the key's class when
    // the game carries the command out. `result` stays unset; a test that wants the outcome adds
    // its own.
    static LiveCommand SetKey(std::uint32_t agentId, std::string key, std::string value) {
        LiveCommand command;
        command.kind = LiveCommand::Kind::SetKey;
        command.agent = agentId;
        command.key = std::move(key);
        command.value = std::move(value);
        return command;
    }

    fs::path folder;
    fs::path previousRoot;
    // The scene owns the agent and its runner; both pointers are valid until `TearDown` shuts the
    // scene manager down.
    Engine::GameObject* agent = nullptr;
    BehaviourRunner* runner = nullptr;
    LiveChannel channel;
    std::unique_ptr<LiveView> view;
    LiveFrame taken;
};

TEST_F(LiveViewTest, AKeyWrittenFromThePageAbortsTheLowerPriorityBranchAtTheNextFrame) {
    // No page: the frames hand over nothing at all.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Turn());
    EXPECT_FALSE(Take());

    // Frames are recorded only while somebody watches, so the watcher has to be there before the
    // turn whose record is taken.
    channel.AddWatcher();
    view->Follow(agent);
    ASSERT_TRUE(Turn());
    ASSERT_TRUE(Take());
    ASSERT_TRUE(taken.structure);
    // Kept because the next `Take` resets `taken.structure`. The tree does not change in this
    // test, so the slots found here also hold for the later events.
    const std::shared_ptr<const LiveStructure> structure = taken.structure;
    const std::uint32_t id = taken.followed;
    ASSERT_NE(id, 0u);
    const std::int32_t doze = SlotNamed(*structure, "Doze");
    const std::int32_t idle = SlotNamed(*structure, "Idle");
    const std::int32_t alarm = SlotNamed(*structure, "Alarm raised");
    const std::int32_t alert = SlotNamed(*structure, "Alert");
    const std::int32_t look = SlotNamed(*structure, "Look");
    EXPECT_TRUE(taken.states[static_cast<std::size_t>(doze)] & LiveFrame::kStarted);
    EXPECT_EQ(taken.current, doze);

    // The page asks; nothing happens until the game's next frame starts.
    ASSERT_TRUE(channel.Post(SetKey(id, "Alarm", "true")));
    EXPECT_FALSE(std::static_pointer_cast<BoolKey>(KeyOf("Alarm"))->GetValue());
    ASSERT_TRUE(Turn());
    EXPECT_TRUE(std::static_pointer_cast<BoolKey>(KeyOf("Alarm"))->GetValue());
    ASSERT_TRUE(Take());

    const auto& events = taken.events;
    const auto key = std::find_if(events.begin(), events.end(),
                                  [](const LiveEvent& e) { return e.kind == LiveEvent::Kind::Key; });
    ASSERT_NE(key, events.end());
    EXPECT_EQ(structure->keys[static_cast<std::size_t>(key->key)].name, "Alarm");
    EXPECT_EQ(FormatLiveValue(key->value), "true");
    // The search starts at the key's event, so it also proves that the abort came after the change
    // that caused it.
    const auto abort =
        std::find_if(key, events.end(), [](const LiveEvent& e) { return e.kind == LiveEvent::Kind::Abort; });
    ASSERT_NE(abort, events.end());
    EXPECT_EQ(abort->slot, alert);      // back to the observer's container
    EXPECT_EQ(abort->observer, alarm);  // asked by the observer
    // 2 stands for the "LowPriority" that the decorator has in the guard's tree.
    EXPECT_EQ(abort->abortMode, 2);     // which aborts lower priority
    EXPECT_FALSE(abort->abortedOwnBranch);
    // It ended the idling branch, and nothing else.
    std::vector<std::int32_t> ended;
    for (auto it = abort + 1; it != events.end(); ++it) {
        // A node that an abort ended counts back to it in events: if the abort is at index 1, the
        // nodes it ended at 2 and 3 carry 1 and 2. Nodes that finished for another reason are left
        // out.
        if (it->kind == LiveEvent::Kind::Finished && it->state == State::Aborted &&
            it->causeDistance == it - abort)
            ended.push_back(it->slot);
    }
    // The order counts as well: the container is reported before the task inside it.
    EXPECT_EQ(ended, (std::vector<std::int32_t>{idle, doze}));
    // The same frame's tick runs the alert.
    const bool lookEntered = std::any_of(abort, events.end(), [look](const LiveEvent& e) {
        return e.kind == LiveEvent::Kind::Entered && e.slot == look;
    });
    EXPECT_TRUE(lookEntered);
    EXPECT_EQ(taken.current, look);
    EXPECT_FALSE(taken.states[static_cast<std::size_t>(doze)] & LiveFrame::kStarted);

    // A value that is not one for the key is refused with the reason, and changes nothing.
    auto result = std::make_shared<LiveCommandResult>();
    LiveCommand bad = SetKey(id, "Rounds", "many");
    // Shared with the command, so the test can still read the outcome after the command has been
    // moved away. No waiting is needed, as the turn below fills it in on this thread.
    bad.result = result;
    ASSERT_TRUE(channel.Post(std::move(bad)));
    ASSERT_TRUE(Turn());
    EXPECT_TRUE(result->done);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->message.find("\"many\" is not a value for the IntKey Rounds"), std::string::npos)
        << result->message;
}

TEST_F(LiveViewTest, APausedGameAdvancesExactlyOneFramePerStep) {
    ASSERT_TRUE(Turn());
    const auto frames = [] { return Engine::Time::GetFrameCount(); };
    LiveCommand pause;
    pause.kind = LiveCommand::Kind::Pause;
    ASSERT_TRUE(channel.Post(std::move(pause)));
    const std::int64_t before = frames();
    // The first of these turns carries out the pause and already runs no frame.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Turn());
    EXPECT_EQ(frames(), before);

    for (const int count : {1, 3}) {
        LiveCommand step;
        step.kind = LiveCommand::Kind::Step;
        step.count = count;
        ASSERT_TRUE(channel.Post(std::move(step)));
        const std::int64_t at = frames();
        int ran = 0;
        // Three turns more than asked for, to show that the stepping ends by itself: with a count
        // of 3, the first three of six turns run a frame and the last three do not. The game is
        // then paused again, ready for the next step.
        for (int i = 0; i < count + 3; ++i) ran += Turn() ? 1 : 0;
        EXPECT_EQ(ran, count);
        EXPECT_EQ(frames(), at + count);
        EXPECT_TRUE(view->IsPaused());
    }

    LiveCommand resume;
    resume.kind = LiveCommand::Kind::Resume;
    ASSERT_TRUE(channel.Post(std::move(resume)));
    // The resume takes effect in the turn that carries it out, and the second turn shows that it
    // lasts.
    EXPECT_TRUE(Turn());
    EXPECT_TRUE(Turn());
}

TEST_F(LiveViewTest, AReloadedTreeKeepsTheValuesOfKeysThatKeptTheirClass) {
    ASSERT_TRUE(Turn());
    // Holds the key object itself, as game code would, so that the test can tell a kept key from a
    // new one with the same value.
    const std::shared_ptr<Key> rounds = KeyOf("Rounds");
    std::static_pointer_cast<IntKey>(rounds)->SetValue(7);
    std::static_pointer_cast<IntKey>(KeyOf("Mood"))->SetValue(3);
    const BehaviourTree* before = runner->GetBehaviourTree().get();

    // "Mood" becomes a float, and the idling gets a name of its own.
    WriteFile(folder / kBlackboard, Replaced(kGuardBlackboard, R"({"type": "IntKey", "name": "Mood"})",
                                             R"({"type": "FloatKey", "name": "Mood"})"));
    WriteFile(folder / kTree, Replaced(kGuardTree, "\"Doze\"", "\"Nap\""));
    // Needed for the `Take` at the end, which reads the notice about the reload.
    channel.AddWatcher();
    LiveCommand reload;
    reload.kind = LiveCommand::Kind::Reload;
    // Names the blackboard, not the tree. The trees that use it are loaded again from their files,
    // which is why the new name "Nap" shows up too and why the notice speaks of the tree.
    reload.file = kBlackboard;
    ASSERT_TRUE(channel.Post(std::move(reload)));
    ASSERT_TRUE(Turn());

    EXPECT_NE(runner->GetBehaviourTree().get(), before);
    EXPECT_EQ(KeyOf("Rounds"), rounds);  // the very key game code holds
    EXPECT_EQ(std::static_pointer_cast<IntKey>(rounds)->GetValue(), 7);
    const auto mood = std::dynamic_pointer_cast<FloatKey>(KeyOf("Mood"));
    ASSERT_TRUE(mood);
    // The 3 set above belonged to an `IntKey`. A key whose class changed is a new object and
    // starts from zero.
    EXPECT_EQ(mood->GetValue(), 0.0f);
    // The new tree started from its root and runs the renamed task.
    Node* current = runner->GetBehaviourTree()->GetCurrentNode();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->GetName(), "Nap");
    ASSERT_TRUE(Take());
    ASSERT_EQ(taken.notices.size(), 1u);
    EXPECT_TRUE(taken.notices[0].ok);
    EXPECT_EQ(taken.notices[0].message,
              std::string(kTree) + " reloaded into 1 agent (it uses " + kBlackboard + ")");
}

TEST_F(LiveViewTest, ATreeFileThatDoesNotLoadLeavesTheOldTreeRunning) {
    ASSERT_TRUE(Turn());
    const BehaviourTree* before = runner->GetBehaviourTree().get();
    // Makes the type of "Look" one that does not exist. A single unknown node, in a branch that is
    // not even running, is enough for the whole file to be refused.
    WriteFile(folder / kTree, Replaced(kGuardTree, "\"WaitTask\"", "\"WaitTusk\""));
    channel.AddWatcher();
    LiveCommand reload;
    reload.kind = LiveCommand::Kind::Reload;
    reload.file = kTree;
    ASSERT_TRUE(channel.Post(std::move(reload)));
    ASSERT_TRUE(Turn());
    // A second frame, to show that the old tree goes on running after the failed load. The notice
    // of the first one waits in the channel until it is taken.
    ASSERT_TRUE(Turn());

    EXPECT_EQ(runner->GetBehaviourTree().get(), before);
    // Still the task it was idling in.
    EXPECT_EQ(runner->GetBehaviourTree()->GetCurrentNode()->GetName(), "Doze");
    ASSERT_TRUE(Take());
    ASSERT_EQ(taken.notices.size(), 1u);
    EXPECT_FALSE(taken.notices[0].ok);
    EXPECT_EQ(taken.notices[0].file, kTree);
    // The message has to name the unknown type, so that whoever edited the file can find the spot.
    EXPECT_NE(taken.notices[0].message.find("WaitTusk"), std::string::npos) << taken.notices[0].message;
    EXPECT_NE(taken.notices[0].message.find("1 agent keeps running the tree it had"), std::string::npos)
        << taken.notices[0].message;
}

}  // namespace
}  // namespace Valmora::Ostrel::Studio
