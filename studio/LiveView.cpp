/*
 * Sits between the engine's frame loop and a page that watches the game. Before a frame it carries
 * out the commands waiting in the channel, then decides whether the frame runs and how much game
 * time it gets; after the frame, or between frames while paused, it refills one reused `record`
 * and publishes it. Agents come from a periodic scan of the scenes, and the follow, key and record
 * steps look them up in that list. Scene events empty the list or make it due again. Pausing,
 * stepping and pacing share `paused`, `steps`, `resumed` and `deadline`, so a command may change
 * them even in the middle of a wait.
 */
#include "studio/LiveView.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Key.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/present/DebugAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "nodes/movement/AIWay.h"
#include "perception/AIPerception.h"
#include "perception/AIPerceptionSightConfig.h"
#include "studio/KeyText.h"
#include "studio/LiveReload.h"

namespace Valmora::Ostrel::Studio {

namespace {

using Clock = std::chrono::steady_clock;

// Shared by all views and not set back to false here: once a stop is asked for, later frames are
// refused too.
std::atomic<bool> gStopRequested{false};

// The list and the map need no more than this: the agents every third frame, the list of agents
// (a walk of the scenes) twice a second.
constexpr int kAgentFrames = 3;
// Counted in calls of `Record`, not in time: half a second at 60 frames a second, longer when
// frames are slower.
constexpr int kScanFrames = 30;
constexpr auto kPausedWait = std::chrono::milliseconds(16);
// A game that fell this far behind its pace starts afresh instead of rushing to catch up.
constexpr auto kMaxLag = std::chrono::milliseconds(250);

/// The key of `name` as the tree's key fields see it: an own key before a parent's.
std::shared_ptr<Key> KeyNamed(const Blackboard& blackboard, const std::string& name) {
    // The limit ends the walk after 64 blackboards, so parents that form a ring cannot hang the
    // game.
    int depth = 0;
    for (const Blackboard* at = &blackboard; at && depth < 64; at = at->GetParent().get(), ++depth) {
        std::shared_ptr<Key> key;
        if (at->TryGetKey(name, key)) return key;
    }
    return nullptr;
}

// Falls back to the asset's own name when the database has no path for it.
std::string TreeText(const BehaviourRunner& runner) {
    const std::shared_ptr<BehaviourTree>& asset = runner.GetSharedBehaviourTree();
    if (!asset) return "no tree";
    const std::string path = Engine::AssetDatabase::GetPath(*asset);
    return path.empty() ? asset->GetName() : path;
}

}  // namespace

void LiveView::RequestStop() {
    // Only the flag changes here, since a signal handler may be the caller; the quitting itself
    // waits for `BeforeFrame` on the game's thread.
    gStopRequested.store(true);
}

// `recorder` is built from `record`, so `record` must stay declared before it in the class.
LiveView::LiveView(LiveChannel& liveChannel, LiveViewOptions viewOptions)
    : channel(liveChannel), options(std::move(viewOptions)), recorder(record) {
    record.Reserve(4096);
    commands.reserve(64);
    agents.reserve(LiveFrame::kMaxAgents);
    found.reserve(LiveFrame::kMaxAgents);
    points.reserve(LiveAgent::kMaxPatrolPoints);
    unloadToken = Engine::SceneManager::SceneUnloaded().Subscribe([this](const Engine::Scene&) {
        // The agents go with their scene; so does what was recorded of them.
        recorder.Detach();
        agents.clear();
        // `shownAgent` keeps the old id, which is how the next `SyncFollowed` knows to hand the
        // page an empty structure.
        followed = 0;
        levelDirty = true;
    });
    loadToken = Engine::SceneManager::SceneLoaded().Subscribe([this](const Engine::Scene&) {
        // Only a mark: the map is rebuilt by the next `ScanAgents`.
        levelDirty = true;
        framesSinceScan = kScanFrames;  // the new agents are listed at the next frame
    });
}

LiveView::~LiveView() {
    recorder.Detach();
    // Both callbacks hold `this`, so they must be gone before the object is.
    Engine::SceneManager::SceneUnloaded().Unsubscribe(unloadToken);
    Engine::SceneManager::SceneLoaded().Unsubscribe(loadToken);
}

// ---- before a frame -------------------------------------------------------------------------------

std::optional<float> LiveView::BeforeFrame(float delta) {
    // Tested before the pause, so that a paused game can be stopped as well.
    if (gStopRequested.load(std::memory_order_relaxed)) {
        Engine::Application::Quit();
        return std::nullopt;
    }
    if (channel.HasCommands()) ApplyCommands();
    // Paused with no step owed: no frame runs, yet the record still goes out, so a key set or an
    // agent chosen during the pause reaches the page.
    if (paused && steps == 0) {
        if (channel.IsWatched()) Record(true);
        if (options.whilePaused) options.whilePaused();
        channel.WaitForCommands(Clock::now() + kPausedWait);
        resumed = true;
        return std::nullopt;
    }
    if (paused) {
        // A step is worth one whole `frameTime`, whatever `delta` and slow motion say: three steps
        // at the default 1/60 s move the game by 0.05 s.
        --steps;
        return options.frameTime;
    }
    // With fixed frames slow motion stretches the real time between frames, inside `Pace`, and
    // leaves `delta` alone. Scaling `delta` here too would slow the game twice.
    if (options.fixedFrames) {
        if (!Pace()) return std::nullopt;
        resumed = false;
        return delta;
    }
    // A window measures its frames; the first after a pause would count the pause.
    const float measured = resumed ? options.frameTime : delta;
    resumed = false;
    // A measured frame of 0.020 s at slow motion 0.5 passes 0.010 s of game time.
    return measured * slowMotion;
}

// Waits until the next frame is due. False means that a pause arrived during the wait and the
// frame must not run.
bool LiveView::Pace() {
    if (options.pace <= 0.0f) return true;
    // At 1/60 s a frame, pace 1 and slow motion 0.5, the period is 33.3 ms. The divisor stays
    // above zero: `pace` was tested just before and `slowMotion` is clamped to at least 0.05.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
        static_cast<double>(options.frameTime) / static_cast<double>(options.pace * slowMotion)));
    Clock::time_point now = Clock::now();
    if (resumed || now - deadline > kMaxLag) deadline = now;
    // Counted from the previous deadline, not from now, so a small delay is made up: a game 100 ms
    // late runs frames without waiting until the deadline lies ahead again.
    deadline += period;
    // Commands are carried out during the wait, so a pause need not sit out a long period.
    // `period` is already fixed, so a new slow motion counts from the next frame.
    while (now < deadline) {
        channel.WaitForCommands(deadline);
        if (channel.HasCommands()) {
            ApplyCommands();
            if (paused) return false;
        }
        now = Clock::now();
    }
    return true;
}

void LiveView::ApplyCommands() {
    channel.TakeCommands(commands);
    for (LiveCommand& command : commands) Apply(command);
    commands.clear();
}

// Completes each command exactly once: the cases that break share the success at the end, while
// those that return have already answered through the channel.
void LiveView::Apply(LiveCommand& command) {
    switch (command.kind) {
        case LiveCommand::Kind::Pause:
            paused = true;
            steps = 0;
            break;
        case LiveCommand::Kind::Resume:
            paused = false;
            steps = 0;
            resumed = true;
            break;
        case LiveCommand::Kind::Step:
            paused = true;
            // Steps add up, and a count below 1 is taken as 1: counts of 3 and 0 in a row owe four
            // frames.
            steps += std::max(command.count, 1);
            break;
        case LiveCommand::Kind::SlowMotion:
            // Never faster than normal: a factor of 2 becomes 1, and 0 becomes 0.05, which keeps
            // the division in `Pace` valid.
            slowMotion = std::clamp(command.factor, 0.05f, 1.0f);
            resumed = true;
            break;
        case LiveCommand::Kind::Follow: {
            // Agent ids start at 1, so 0 asks to follow nobody and succeeds; any other id must
            // belong to a running agent.
            const Agent* agent = command.agent ? FindAgent(command.agent) : nullptr;
            if (command.agent && !agent) {
                channel.Complete(command, false, "no agent " + std::to_string(command.agent) + " is running");
                return;
            }
            FollowAgent(agent);
            break;
        }
        case LiveCommand::Kind::SetKey:
            SetKey(command);
            return;
        case LiveCommand::Kind::Reload:
            ReloadTreesUsing(command.file, options.check, record.notices);
            break;
    }
    channel.Complete(command, true, std::string());
}

void LiveView::SetKey(LiveCommand& command) {
    Agent* agent = FindAgent(command.agent);
    BehaviourRunner* runner = agent ? agent->runner.Get() : nullptr;
    if (!runner) {
        channel.Complete(command, false, "no agent " + std::to_string(command.agent) + " is running");
        return;
    }
    const std::shared_ptr<Blackboard>& blackboard = runner->GetBlackboard();
    // The key may come from a parent blackboard when the agent's own has none of that name.
    const std::shared_ptr<Key> key = blackboard ? KeyNamed(*blackboard, command.key) : nullptr;
    if (!key) {
        channel.Complete(command, false,
                         agent->shown.name + std::string("'s blackboard has no key \"") + command.key + "\"");
        return;
    }
    // The callback turns an object's name into its transform, or null when no scene has it. An
    // empty text back means success.
    const std::string problem =
        SetKeyFromText(*key, command.value, [](std::string_view name) -> Engine::Transform* {
            Engine::GameObject* object = Engine::SceneManager::Find(name);
            return object ? &object->GetTransform() : nullptr;
        });
    channel.Complete(command, problem.empty(), problem);
}

// ---- after a frame ----------------------------------------------------------------------------------

void LiveView::AfterFrame() {
    // `followed` is kept when the last page leaves, so one that comes back sees the same agent.
    // Clearing `recording` makes its first record scan and read the agents at once.
    if (!channel.IsWatched()) {
        if (recording) {
            // Nobody watches: nothing of the agent is listened to any longer.
            recorder.Detach();
            recording = false;
            record.notices.clear();
        }
        return;
    }
    Record(false);
}

void LiveView::Record(bool betweenFrames) {
    // The order below matters: the scan refreshes the list, `SyncFollowed` picks from it and
    // attaches the recorder, and only then are there states to capture. Publishing comes last.
    if (!recording || ++framesSinceScan >= kScanFrames) {
        ScanAgents();
        framesSinceScan = 0;
    }
    SyncFollowed();
    if (recorder.IsCurrent()) {
        recorder.CaptureStates(record);
    } else {
        record.states.clear();
        record.current = -1;
    }
    const std::int64_t frame = Engine::Time::GetFrameCount();
    // While paused the frame number may stand still: at frame 100, 100 % 3 is 1, and without
    // `betweenFrames` the agents would not be refreshed.
    if (!recording || betweenFrames || frame % kAgentFrames == 0) UpdateAgents();
    record.frame = frame;
    record.time = Engine::Time::GetTime();
    // Steps still owed count as running; the page sees a pause once they are used up.
    record.paused = paused && steps == 0;
    record.pace = options.fixedFrames ? options.pace : 1.0f;
    record.slowMotion = slowMotion;
    record.followed = followed;
    record.ticks = recorder.Ticks();
    channel.Publish(record);
    recording = true;
}

// An entry whose runner has gone since the last scan is not found. The pointer leads into
// `agents`, so don't keep it across a scan, which may move or erase entries.
LiveView::Agent* LiveView::FindAgent(std::uint32_t id) {
    for (Agent& agent : agents) {
        if (agent.shown.id == id && agent.runner) return &agent;
    }
    return nullptr;
}

LiveView::Agent* LiveView::FindAgent(const Engine::GameObject* object) {
    if (!object) return nullptr;
    for (Agent& agent : agents) {
        if (const BehaviourRunner* runner = agent.runner.Get(); runner && &runner->GetGameObject() == object)
            return &agent;
    }
    return nullptr;
}

// Scans first, so that an object created since the last scan can be found. One without a listed
// runner ends the following.
void LiveView::Follow(Engine::GameObject* object) {
    ScanAgents();
    FollowAgent(FindAgent(object));
}

void LiveView::FollowAgent(const Agent* agent) {
    followed = agent ? agent->shown.id : 0;
    if (!options.window) return;
    BehaviourRunner* runner = agent ? agent->runner.Get() : nullptr;
    Engine::DebugAgent::Set(runner ? &runner->GetGameObject() : nullptr);
    // Read after `Set`, so that `SyncFollowed` does not take the view's own choice for a pick made
    // in the window.
    pickVersion = Engine::DebugAgent::GetVersion();
}

void LiveView::SyncFollowed() {
    // A pick made in the window (Tab, a right click) is followed here too.
    if (options.window && Engine::DebugAgent::GetVersion() != pickVersion) {
        pickVersion = Engine::DebugAgent::GetVersion();
        const Agent* picked = FindAgent(Engine::DebugAgent::Get());
        followed = picked ? picked->shown.id : 0;
    }
    Agent* agent = followed ? FindAgent(followed) : nullptr;
    BehaviourRunner* runner = agent ? agent->runner.Get() : nullptr;
    // The followed agent has gone: forget its id, so the page is told that nobody is followed.
    if (!runner) followed = 0;
    // The recorder lets go when nobody is followed, when what it records is no longer current, or
    // when another agent was chosen. The attach below then starts afresh.
    const bool attachedToOther =
        recorder.IsAttached() && (!runner || !recorder.IsCurrent() || attachedAgent != followed);
    if (attachedToOther) recorder.Detach();
    if (runner && !recorder.IsAttached()) {
        record.structure = recorder.Attach(*runner, followed, ++structureVersion);
        attachedAgent = followed;
        // The items, the pick and the query belonged to the agent recorded before.
        record.items.clear();
        record.picked = -1;
        record.query[0] = '\0';
    } else if (!runner && shownAgent != 0) {
        // Sent once: `shownAgent` becomes 0 below, so later records skip this branch. The version
        // rises here too, so each structure handed over has its own number.
        auto none = std::make_shared<LiveStructure>();
        none->version = ++structureVersion;
        record.structure = std::move(none);
        record.items.clear();
        record.picked = -1;
    }
    shownAgent = followed;
}

// ---- the agents ---------------------------------------------------------------------------------------

void LiveView::ScanAgents() {
    found.clear();
    Engine::SceneManager::ForEachScene([this](Engine::Scene& scene) {
        for (const auto& object : scene.GetAllObjects()) {
            // Leaves only this scene's callback; with the list full, the remaining scenes stop at
            // their first object. Further agents are not listed.
            if (found.size() == LiveFrame::kMaxAgents) return;
            if (!object->IsActiveInHierarchy()) continue;
            if (auto* runner = object->GetComponent<BehaviourRunner>()) found.push_back(runner);
        }
    });
    // An agent whose object was switched off goes too, and gets a new id if it returns. Those that
    // stay keep their ids and order.
    std::erase_if(agents, [this](const Agent& agent) {
        BehaviourRunner* runner = agent.runner.Get();
        return !runner || std::find(found.begin(), found.end(), runner) == found.end();
    });
    for (BehaviourRunner* runner : found) {
        const bool known = std::any_of(agents.begin(), agents.end(),
                                       [runner](const Agent& agent) { return agent.runner.Get() == runner; });
        if (known) continue;
        Agent& agent = agents.emplace_back();
        agent.runner = Engine::Handle<BehaviourRunner>(runner);
        agent.perception = Engine::Handle<PerceptionSystem::AIPerception>(
            runner->GetGameObject().GetComponent<PerceptionSystem::AIPerception>());
        // The counter only rises, so a late command for a departed agent does not reach a newer
        // one.
        agent.shown.id = nextAgentId++;
        CopyText(agent.shown.name, runner->GetGameObject().GetName());
    }
    for (Agent& agent : agents) {
        // Cannot be null here: the erase above removed the dead entries, and the new ones were
        // just found.
        BehaviourRunner& runner = *agent.runner.Get();
        // The pointer is only compared, never followed; the text is made again when the tree is
        // another one.
        if (agent.treeAsset != runner.GetSharedBehaviourTree().get()) {
            agent.treeAsset = runner.GetSharedBehaviourTree().get();
            CopyText(agent.shown.tree, TreeText(runner));
        }
        points.clear();
        if (options.probes.patrolPoints) options.probes.patrolPoints(runner.GetGameObject(), points);
        const std::size_t count = std::min<std::size_t>(points.size(), LiveAgent::kMaxPatrolPoints);
        // The count is stored in eight bits, so `kMaxPatrolPoints` must not exceed 255.
        agent.shown.patrolCount = static_cast<std::uint8_t>(count);
        for (std::size_t i = 0; i < count; ++i) {
            agent.shown.patrol[i][0] = points[i].x;
            agent.shown.patrol[i][1] = points[i].z;
        }
    }
    Engine::GameObject* heroObject = nullptr;
    Engine::SceneManager::ForEachScene([this, &heroObject](Engine::Scene& scene) {
        // The first scene that has the tag wins.
        if (!heroObject) heroObject = scene.FindWithTag(options.heroTag);
    });
    hero = Engine::Handle<Engine::GameObject>(heroObject);
    if (levelDirty) BuildLevel();
}

void LiveView::UpdateAgents() {
    const Engine::GameObject* heroObject = hero.Get();
    const Engine::Vector3 heroAt = heroObject ? heroObject->GetTransform().GetPosition() : Engine::Vector3();
    record.hasHero = heroObject != nullptr;
    record.heroX = heroAt.x;
    record.heroZ = heroAt.z;
    record.agents.clear();
    record.agentsRead = true;
    for (Agent& agent : agents) {
        const BehaviourRunner* runner = agent.runner.Get();
        if (!runner) continue;
        const Engine::GameObject& object = runner->GetGameObject();
        const Engine::Transform& transform = object.GetTransform();
        const Engine::Vector3 at = transform.GetPosition();
        const Engine::Vector3 forward = transform.GetForward();
        LiveAgent& shown = agent.shown;
        shown.x = at.x;
        shown.z = at.z;
        // Degrees from +z towards +x: a forward of (0, 0, 1) gives 0, and (1, 0, 0) gives 90.
        shown.yaw = std::atan2(forward.x, forward.z) * 57.29578f;
        shown.alive = options.probes.alive ? options.probes.alive(object) : runner->IsEnabled();
        // Height counts here though the map leaves it out; -1 stands for no hero.
        shown.distance = heroObject ? (at - heroAt).Magnitude() : -1.0f;
        const PerceptionSystem::AIPerception* perception = agent.perception.Get();
        const auto* sight =
            perception ? perception->GetConfig<PerceptionSystem::AIPerceptionSightConfig>() : nullptr;
        // Without sight the fields below keep their old values, so a reader must look at
        // `hasSight` first.
        shown.hasSight = sight != nullptr;
        if (sight) {
            shown.fov = sight->fov;
            // The range may be given either way round: (12, 5) still gives near 5 and far 12.
            shown.nearRange = std::min(sight->range.x, sight->range.y);
            shown.farRange = std::max(sight->range.x, sight->range.y);
            shown.seeing = perception->GetLastSource() != nullptr;
        }
        record.agents.push_back(shown);
    }
}

void LiveView::BuildLevel() {
    // A new level each time: one already published may still be held elsewhere and is not changed.
    auto level = std::make_shared<LiveLevel>();
    std::vector<Engine::BoxCollider*> boxes;
    Engine::SceneManager::ForEachScene([&boxes](Engine::Scene& scene) {
        std::vector<Engine::BoxCollider*> some;
        scene.FindObjectsOfType(some);
        boxes.insert(boxes.end(), some.begin(), some.end());
    });
    for (const Engine::BoxCollider* box : boxes) {
        // What stands still: the level's floor, walls and crates, not its characters or triggers.
        if (box->isTrigger || box->GetAttachedRigidbody()) continue;
        const Engine::Bounds bounds = box->GetBounds();
        level->boxes.push_back(
            {bounds.GetMin().x, bounds.GetMin().z, bounds.GetMax().x, bounds.GetMax().z, bounds.GetMax().y});
    }
    for (const Engine::Handle<AIWay>& handle : AIWay::GetWays()) {
        const AIWay* way = handle.Get();
        if (!way) continue;
        auto& route = level->routes.emplace_back();
        for (int i = 0; i < way->GetPointCount(); ++i) {
            // A missing point is skipped, so a route can be shorter than `GetPointCount`.
            if (const AIWayPoint* point = way->GetPointByIndex(i)) {
                const Engine::Vector3 at = point->GetPosition();
                route.emplace_back(at.x, at.z);
            }
        }
    }
    // A scene's colliders are there once its objects are; an empty one is looked at again.
    if (!level->boxes.empty()) levelDirty = false;
    // Handed over even when empty, so that the map of an unloaded level does not linger.
    record.level = std::move(level);
}

}  // namespace Valmora::Ostrel::Studio
