/*
 * Sets up and drives behaviour trees for node tests: a new active scene in play mode, trees loaded
 * from JSON text, and a runner stepped one application frame at a time. SetUp comes first, because
 * it registers the node types and makes the scene in which Run creates objects. A test then loads
 * a tree, passes it to Run and steps the returned runner through Frame or the helpers built on it.
 */
#include "tests/nodes/NodeTestSupport.h"

#include <algorithm>
#include <string>

#include <unistd.h>

#include "behaviour_tree/BehaviourTreeFile.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "engine/app/Application.h"
#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/present/DebugDraw.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "nodes/NodeLibraryTypes.h"
#include "tests/behaviour_tree/TestNodes.h"

namespace Valmora::Ostrel::Testing {

void ResultsTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("results", results);
    Super::VisitFields(visit);
}

// Plays the list back one state per update, then repeats the last: with Running, Success, the
// third update still gives Success.
State ResultsTask::OnUpdate() {
    const std::size_t index = static_cast<std::size_t>(updates);
    ++updates;
    // Has to precede the clamp, since size() - 1 wraps around on an empty vector.
    if (results.empty()) return State::Success;
    return results[std::min(index, results.size() - 1)];
}

// The process id keeps test processes running side by side out of each other's folder.
ScopedPreferencesFolder::ScopedPreferencesFolder()
    : folder(std::filesystem::temp_directory_path() / ("nodes-prefs-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    Engine::PersistentData::SetPersistentDataPath(folder);
}

ScopedPreferencesFolder::~ScopedPreferencesFolder() {
    std::filesystem::remove_all(folder);
}

// Both arguments are spliced in unescaped: task is a whole JSON value, keys the comma-separated
// array elements, or empty for none.
std::string SingleTaskTree(std::string_view task, std::string_view keys) {
    return std::string(R"({"type": "BehaviourTree", "name": "Single",
                          "blackboard": {"type": "Blackboard", "name": "Single", "keys": [)") +
           std::string(keys) + R"(]}, "root": )" + std::string(task) + "}";
}

void NodeTest::SetUp() {
    RegisterTestTypes();
    Nodes::RegisterNodeLibraryTypes();
    Engine::TypeRegistry::Register<ResultsTask>().SetAttribute(
        NodeContentAttribute{.path = "Tests/Results Task"});
    Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
    Engine::Application::BeginPlay();
}

std::shared_ptr<BehaviourTree> NodeTest::Load(std::string_view json) {
    return LoadBehaviourTreeFromText(json, "test.tree.json");
}

BehaviourRunner& NodeTest::Run(std::shared_ptr<BehaviourTree> asset, const std::string& name,
                               const std::function<void(Engine::GameObject&)>& equip) {
    auto& object = Engine::SceneManager::GetActiveScene().CreateGameObject(name);
    // What the agent carries is added before anything of it wakes, as a scene file would have it.
    object.SetActive(false);
    if (equip) equip(object);
    return Run(std::move(asset), object);
}

BehaviourRunner& NodeTest::Run(std::shared_ptr<BehaviourTree> asset, Engine::GameObject& object) {
    // Inactive while the asset is set, as a scene file sets it before the runner is created.
    object.SetActive(false);
    auto& runner = object.AddComponent<BehaviourRunner>();
    SetObjectField(runner, "sharedBehaviourTree", std::move(asset));
    // Activation comes last, so the runner wakes with its tree already set.
    object.SetActive(true);
    return runner;
}

State NodeTest::Frame(BehaviourRunner& runner, float seconds) {
    Engine::Application::RunFrame(seconds);
    return runner.GetBehaviourTree()->GetState();
}

std::vector<State> NodeTest::Ticks(BehaviourRunner& runner, int frames) {
    std::vector<State> states;
    for (int i = 0; i < frames; ++i) states.push_back(Frame(runner));
    return states;
}

// Counts frames from 1 and stops at the finish. With a limit of 5, a result of 6 means it never
// finished.
int NodeTest::FramesUntilFinished(BehaviourRunner& runner, int limit, float seconds) {
    for (int frame = 1; frame <= limit; ++frame) {
        if (IsFinished(Frame(runner, seconds))) return frame;
    }
    return limit + 1;
}

}  // namespace Valmora::Ostrel::Testing
