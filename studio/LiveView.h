#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "behaviour_tree/AssetCheck.h"
#include "engine/app/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "studio/LiveChannel.h"
#include "studio/LiveRecorder.h"

namespace Engine {
class GameObject;
}

namespace Valmora::Ostrel {
class BehaviourRunner;
}

namespace Valmora::Ostrel::PerceptionSystem {
class AIPerception;
}

namespace Valmora::Ostrel::Studio {

/// What a game tells the live view about its agents beyond what the framework knows.
struct LiveProbes {
    /// Whether `agent` is alive; without it, an agent whose runner is enabled.
    std::function<bool(const Engine::GameObject& agent)> alive;
    /// `agent`'s patrol points (world positions) into `out`, which is cleared first and keeps its
    /// storage; without it, none.
    std::function<void(const Engine::GameObject& agent, std::vector<Engine::Vector3>& out)> patrolPoints;
};

/// How the live view steers the game's frames.
struct LiveViewOptions {
    /// Frames come with a fixed time (headless): the view paces them to `pace` game seconds per
    /// real second. Otherwise (a window) frames are measured in real time and the view only
    /// slows them down (slow motion) and stops them (pause).
    bool fixedFrames = true;
    /// 1 shows the game at the speed it is played; 0 runs frames as fast as they go.
    float pace = 1.0f;
    /// The game time of one frame: a fixed frame's and a step's.
    float frameTime = 1.0f / 60.0f;
    /// Called again and again while the game is paused, about 60 times a second, so a window
    /// stays responsive (its events read, its picture drawn); may be empty.
    std::function<void()> whilePaused;
    /// How a reloaded tree is checked before it replaces the running one.
    AssetCheckOptions check;
    /// The game has a window: the followed agent is also the window's debug agent (ringed, its
    /// sight and queries drawn), and a pick made in the window is followed. Headless, nothing is
    /// drawn for it.
    bool window = false;
    /// The tag of the object whose distance the agents list shows.
    std::string heroTag = "Player";
    LiveProbes probes;
};

/// The running game's side of the studio's live view: a frame gate (`Engine::Application::
/// SetFrameGate`) that, before each frame, carries out the page's commands (pause, resume, step,
/// slow motion, follow an agent, set one of its keys, reload a saved tree) and paces the frames; and after
/// each frame hands the page a record of the followed agent (`LiveRecorder`) and of every agent's place,
/// through a `LiveChannel`.
///
/// While no page watches, a frame costs a test or two and nothing is recorded. Lives on the game's
/// thread; the channel is the only thing it shares.
class LiveView final : public Engine::FrameGate {
public:
    LiveView(LiveChannel& channel, LiveViewOptions options);
    ~LiveView() override;
    LiveView(const LiveView&) = delete;
    LiveView& operator=(const LiveView&) = delete;

    [[nodiscard]] std::optional<float> BeforeFrame(float delta) override;
    void AfterFrame() override;

    /// Follows `agent` (an object with a behaviour runner; null: none), as a page asking for it
    /// would: with a window, it becomes the debug agent the window shows too.
    void Follow(Engine::GameObject* agent);
    [[nodiscard]] bool IsPaused() const { return paused; }

    /// Asks every live view's game to stop at its next frame: safe from a signal handler.
    static void RequestStop();

private:
    struct Agent {
        Engine::Handle<BehaviourRunner> runner;
        Engine::Handle<PerceptionSystem::AIPerception> perception;
        const void* treeAsset = nullptr;  // to see a tree swapped by game code
        LiveAgent shown;
    };

    void ApplyCommands();
    void Apply(LiveCommand& command);
    void SetKey(LiveCommand& command);
    bool Pace();
    void Record(bool betweenFrames);
    void ScanAgents();
    void UpdateAgents();
    void BuildLevel();
    void SyncFollowed();
    void FollowAgent(const Agent* agent);
    [[nodiscard]] Agent* FindAgent(std::uint32_t id);
    [[nodiscard]] Agent* FindAgent(const Engine::GameObject* object);

    LiveChannel& channel;
    LiveViewOptions options;
    LiveFrame record;
    LiveRecorder recorder;
    std::vector<LiveCommand> commands;

    bool paused = false;
    int steps = 0;
    float slowMotion = 1.0f;
    bool resumed = true;  // the next frame starts a new stretch of pacing
    std::chrono::steady_clock::time_point deadline;

    std::vector<Agent> agents;
    std::vector<BehaviourRunner*> found;  // reused by the scans
    std::vector<Engine::Vector3> points;  // reused by the patrol-point probe
    std::uint32_t nextAgentId = 1;
    std::uint32_t followed = 0;
    std::uint32_t attachedAgent = 0;  // whom the recorder records
    std::uint32_t shownAgent = 0;     // whom the last structure handed over shows
    std::uint32_t pickVersion = 0;    // of the debug agent, to follow a pick made in the window
    std::uint32_t structureVersion = 0;
    Engine::Handle<Engine::GameObject> hero;
    std::int64_t framesSinceScan = 0;
    bool levelDirty = true;
    bool recording = false;
    Engine::EventToken unloadToken = 0;
    Engine::EventToken loadToken = 0;
};

}  // namespace Valmora::Ostrel::Studio
