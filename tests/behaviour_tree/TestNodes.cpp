/*
 * Provides small nodes whose behaviour can be scripted and observed, plus helpers that put them
 * into trees and scenes. The scripted task, the decorator and the labelled service append to one
 * shared log, so tests can compare the order of events across nodes. A typical path builds nodes,
 * wraps them with TreeOf and hands the asset to AddRunner, which assigns it while the object is
 * inactive and then activates it.
 */
#include "tests/behaviour_tree/TestNodes.h"

#include <stdexcept>

#include "behaviour_tree/NodeContentAttribute.h"
#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/FrameworkTypes.h"

namespace Valmora::Ostrel::Testing {

// Shared by all nodes and kept for the life of the process, so entries stay until a caller clears
// them.
std::vector<std::string>& Log() {
    static std::vector<std::string> entries;
    return entries;
}

void ScriptedTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("script", script);
    visit.Field("label", label);
    Super::VisitFields(visit);
}

// Rewinds the script, so a task entered again replays it from the start; the counters keep adding
// up.
void ScriptedTask::OnEntry() {
    ++entries;
    step = 0;
    Log().push_back(label + ".entry");
}

State ScriptedTask::OnUpdate() {
    ++updates;
    Log().push_back(label + ".update");
    // Past its end the script repeats its last entry: with {Running, Success}, step 2 becomes
    // min(2, 1) = 1, Success again. The empty check comes first because size() - 1 would wrap
    // around.
    const State result = script.empty() ? State::Success : script[std::min(step, script.size() - 1)];
    ++step;
    // Runs after the result is chosen, so changes the hook makes to the script or step affect only
    // later updates.
    if (onUpdate) onUpdate(*this);
    return result;
}

void ScriptedTask::OnExit() {
    ++exits;
    Log().push_back(label + ".exit");
}

// Aborts are counted but leave no log entry.
void ScriptedTask::OnAbort() {
    ++aborts;
}

void TestDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("pass", pass);
    visit.Field("result", result);
    visit.Field("label", label);
    Super::VisitFields(visit);
}

// When blocking, returns `result` without touching the child. Otherwise the child's entries fall
// between the two marks, as in "D>", "T.update", "D<".
State TestDecorator::OnUpdate() {
    if (!pass) {
        Log().push_back(label + " blocks");
        return result;
    }
    Log().push_back(label + ">");
    const State childResult = UpdateChild();
    Log().push_back(label + "<");
    return childResult;
}

void TestService::OnTick() {
    ++ticks;
    Log().push_back(label + ".tick");
}

void TestService::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("label", label);
    Super::VisitFields(visit);
}

void KeyTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("amount", amount);
    visit.Field("counter", counter);
    visit.Field("target", target);
    Super::VisitFields(visit);
}

// Finishes in one update, so the counter grows by 1 per run. A task without a counter still
// succeeds.
State KeyTask::OnUpdate() {
    if (counter) counter->SetValue(counter->GetValue() + 1);
    return State::Success;
}

// The subscribed callback holds `this`, so it must be removed before the object goes. A zero token
// means nothing was subscribed.
IntObserver::~IntObserver() {
    if (key && keyToken) key->UnsubscribeValueChanged(keyToken);
}

void IntObserver::OnInitialize() {
    ObserverDecorator::OnInitialize();
    // Turns the key's change into the observer's own event. `key` must not be replaced after this,
    // because the destructor unsubscribes from the key it finds then.
    if (key) keyToken = key->SubscribeValueChanged([this] { onValueChange.Raise(); });
}

void IntObserver::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    visit.Field("threshold", threshold);
    Super::VisitFields(visit);
}

void IntCondition::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    Super::VisitFields(visit);
}

void TimedService::OnTick() {
    tickTimes.push_back(Engine::Time::GetTime());
}

void RegisterTestTypes() {
    RegisterFrameworkTypes();
    using Engine::TypeRegistry;
    TypeRegistry::Register<ScriptedTask>().SetAttribute(NodeContentAttribute{.path = "Tests/Scripted Task"});
    TypeRegistry::Register<TestDecorator>().SetAttribute(
        NodeContentAttribute{.name = "Test Decorator", .path = "Tests/Decorator"});
    TypeRegistry::Register<TestService>().SetAttribute(
        NodeContentAttribute{.name = "Test Service", .path = "Tests/Service"});
    TypeRegistry::Register<KeyTask>().SetAttribute(
        NodeContentAttribute{.name = "Key Task", .path = "Tests/Key Task"});
    TypeRegistry::Register<IntObserver>().SetAttribute(
        NodeContentAttribute{.name = "Int Observer", .path = "Tests/Int Observer"});
    TypeRegistry::Register<IntCondition>().SetAttribute(NodeContentAttribute{.path = "Tests/Int Condition"});
    TypeRegistry::Register<TimedService>().SetAttribute(NodeContentAttribute{.path = "Tests/Timed Service"});
}

std::shared_ptr<ScriptedTask> Task(std::string label, std::vector<State> script) {
    auto task = std::make_shared<ScriptedTask>();
    task->label = std::move(label);
    task->script = std::move(script);
    return task;
}

std::shared_ptr<TestDecorator> Decorator(std::string label, bool pass) {
    auto decorator = std::make_shared<TestDecorator>();
    decorator->label = std::move(label);
    decorator->pass = pass;
    return decorator;
}

std::shared_ptr<TestService> Service(std::string label) {
    auto service = std::make_shared<TestService>();
    service->label = std::move(label);
    return service;
}

// The node list is rebuilt last, from the finished hierarchy, so attach children and decorators to
// `child` before calling this.
std::shared_ptr<BehaviourTree> TreeOf(std::shared_ptr<Node> child) {
    auto root = std::make_shared<RootNode>();
    root->SetChild(std::move(child));
    auto tree = std::make_shared<BehaviourTree>();
    tree->SetRootNode(root);
    tree->RebuildNodes();
    return tree;
}

// Assigns an object reference by its visited field name, without going through a setter. Throws
// std::invalid_argument for an unknown name, a field of another kind or a value the field refuses.
void SetObjectField(Engine::Object& object, std::string_view field, std::shared_ptr<Engine::Object> value) {
    for (const auto& collected : Engine::CollectFields(object)) {
        if (collected.name != field) continue;
        // The kind is tested first, so objectOps is used only on object references.
        if (collected.field.kind != Engine::FieldKind::ObjectRef ||
            !collected.field.objectOps->set(collected.field.data, value)) {
            throw std::invalid_argument("the field cannot hold that value");
        }
        return;
    }
    throw std::invalid_argument("no such field");
}

BehaviourRunner& RunnerSceneTest::AddInactiveRunner(const std::string& name,
                                                    std::shared_ptr<BehaviourTree> asset) {
    auto& object = Engine::SceneManager::GetActiveScene().CreateGameObject(name);
    // Must precede AddComponent: an active object could start the runner before its tree is
    // assigned.
    object.SetActive(false);
    auto& runner = object.AddComponent<BehaviourRunner>();
    SetObjectField(runner, "sharedBehaviourTree", std::move(asset));
    return runner;
}

// The runner is already activated on return, so with a non-null asset its tree copy can be used at
// once.
BehaviourRunner& RunnerSceneTest::AddRunner(const std::string& name, std::shared_ptr<BehaviourTree> asset) {
    BehaviourRunner& runner = AddInactiveRunner(name, std::move(asset));
    runner.GetGameObject().SetActive(true);
    return runner;
}

}  // namespace Valmora::Ostrel::Testing
