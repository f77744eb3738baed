#pragma once

// A runner fixture and small node types shared by the node-library tests.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/TaskNode.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel::Testing {

/// A task that returns the next entry of `results` on each update, across activations (the last
/// entry repeats), and counts its entries and exits. Unlike `ScriptedTask` its sequence does not
/// restart on entry, so it can fail on the third iteration of a loop.
class ResultsTask final : public TaskNode {
    ENGINE_OBJECT(ResultsTask, TaskNode)

public:
    std::vector<State> results{State::Success};
    int entries = 0;
    int updates = 0;
    int exits = 0;
    State lastExitState = State::Running;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override { ++entries; }
    State OnUpdate() override;
    void OnExit() override {
        ++exits;
        lastExitState = state;
    }
};

/// Points the test world's stored preferences at a fresh temporary folder, so tests never touch a
/// real player's saved progress, and removes the folder afterwards.
class ScopedPreferencesFolder final {
public:
    ScopedPreferencesFolder();
    ~ScopedPreferencesFolder();
    ScopedPreferencesFolder(const ScopedPreferencesFolder&) = delete;
    ScopedPreferencesFolder& operator=(const ScopedPreferencesFolder&) = delete;

private:
    std::filesystem::path folder;
};

/// The text of a tree whose root is `task` (the JSON of one node), over a blackboard of `keys`
/// (the JSON of its key list, without the brackets).
[[nodiscard]] std::string SingleTaskTree(std::string_view task, std::string_view keys = {});

/// A scene with one agent per `Run`, ticked frame by frame with a fixed frame time.
class NodeTest : public ::testing::Test {
protected:
    /// Exactly representable, so game time sums without rounding: frame n starts at n / 4 s.
    static constexpr float kFrame = 0.25f;

    void SetUp() override;

    /// A tree asset parsed from file text.
    static std::shared_ptr<BehaviourTree> Load(std::string_view json);
    /// A new scene object `name` whose runner runs `asset`; its blackboard and tree exist at once.
    /// `equip` adds what the agent carries before the runner starts (an animator, say).
    static BehaviourRunner& Run(std::shared_ptr<BehaviourTree> asset, const std::string& name = "Agent",
                                const std::function<void(Engine::GameObject&)>& equip = {});
    /// A runner on `object` (which may already carry the components the tree's nodes look for).
    static BehaviourRunner& Run(std::shared_ptr<BehaviourTree> asset, Engine::GameObject& object);
    /// Runs one frame and returns the state the runner's tree ended it with.
    static State Frame(BehaviourRunner& runner, float seconds = kFrame);
    /// The states the tree ends each of `frames` frames with.
    static std::vector<State> Ticks(BehaviourRunner& runner, int frames);
    /// Runs frames of `seconds` until the tree's state is not `Running`, at most `limit` frames;
    /// returns how many frames ran (`limit` + 1 when it never finished).
    static int FramesUntilFinished(BehaviourRunner& runner, int limit = 400, float seconds = kFrame);

    /// The first node of class `T` in the runner's run-time tree.
    template <class T>
    static T& NodeOf(BehaviourRunner& runner) {
        for (const auto& node : runner.GetBehaviourTree()->GetNodes()) {
            if (auto* found = dynamic_cast<T*>(node.get())) return *found;
        }
        throw std::logic_error("the tree has no node of that class");
    }
    /// The runner's own key `name`.
    template <class K>
    static std::shared_ptr<K> KeyOf(BehaviourRunner& runner, std::string_view name) {
        std::shared_ptr<K> key;
        if (!runner.GetBlackboard() || !runner.GetBlackboard()->TryGetKey(name, key)) {
            throw std::logic_error("the runner has no key of that name and class");
        }
        return key;
    }
};

}  // namespace Valmora::Ostrel::Testing
