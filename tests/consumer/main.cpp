// Builds a behaviour tree from JSON text and ticks it through the engine's frame loop, using
// only what the installed package provides. Exits 0 when the tree behaves as written.

#include <cstdio>
#include <memory>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/BehaviourTreeFile.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/FrameworkTypes.h"

namespace {

// Waits 0.1 s of game time, then succeeds: at 0.02 s a frame, a few frames after the fifth (the
// wait starts inside the first tick, and game time is summed in floats).
constexpr const char* kTree = R"({
    "type": "BehaviourTree",
    "root": {
        "type": "SequencerNode",
        "nodeName": "Consumer",
        "children": [{"type": "WaitTask", "nodeName": "Pause", "waitTime": {"value": 0.1}}]
    }
})";

}  // namespace

int main() {
    using Valmora::Ostrel::BehaviourRunner;
    using Valmora::Ostrel::State;

    // Everything the engine runs belongs to a world, current on this thread while it lives.
    Engine::World world;
    Engine::WorldScope scope(world);
    Valmora::Ostrel::RegisterFrameworkTypes();
    const std::shared_ptr<Valmora::Ostrel::BehaviourTree> asset =
        Valmora::Ostrel::LoadBehaviourTreeFromText(kTree, "consumer.tree.json");

    Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Consumer"));
    Engine::Application::BeginPlay();
    Engine::GameObject& agent = Engine::SceneManager::GetActiveScene().CreateGameObject("Agent");
    agent.SetActive(false);
    auto& runner = agent.AddComponent<BehaviourRunner>();
    runner.SetSharedBehaviourTree(asset);
    agent.SetActive(true);

    int finishedAt = 0;
    for (int frame = 1; frame <= 50 && finishedAt == 0; ++frame) {
        Engine::Application::RunFrame(0.02f);
        if (runner.GetBehaviourTree()->GetState() == State::Success) finishedAt = frame;
    }

    if (finishedAt < 5 || finishedAt > 8) {
        std::fprintf(stderr, "consumer: the tree finished at frame %d, expected frame 5 to 8\n", finishedAt);
        return 1;
    }
    std::printf("consumer: the tree succeeded at frame %d\n", finishedAt);
    return 0;
}
