#pragma once

// Small node types and helpers shared by the behaviour-tree tests.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/CompositeNode.h"
#include "behaviour_tree/ConditionDecorator.h"
#include "behaviour_tree/DecoratorNode.h"
#include "behaviour_tree/IntervalServiceNode.h"
#include "behaviour_tree/ObserverDecorator.h"
#include "behaviour_tree/RootNode.h"
#include "behaviour_tree/ServiceNode.h"
#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "tests/engine/EngineTestSupport.h"

namespace Valmora::Ostrel::Testing {

/// One shared record of what nodes did, in order ("A.entry", "D1>", ...).
std::vector<std::string>& Log();

/// A task that returns the states of `script` on successive ticks of one activation (the last
/// one repeats) and counts its hooks. `onUpdate`, when set, runs inside `OnUpdate` before the
/// scripted result is returned (a run-time hook: not copied with the node).
class ScriptedTask final : public TaskNode {
    ENGINE_OBJECT(ScriptedTask, TaskNode)

public:
    std::vector<State> script{State::Success};
    std::string label;

    int entries = 0;
    int updates = 0;
    int exits = 0;
    int aborts = 0;
    int starts = 0;
    std::function<void(ScriptedTask&)> onUpdate;

    void OnStart() override { ++starts; }
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() override;
    void OnExit() override;
    void OnAbort() override;

private:
    std::size_t step = 0;
};

/// A decorator that passes the tick on when `pass` is true, and otherwise ends the tick with
/// `result`. Logs "<label>>" before passing on and "<label><" after.
class TestDecorator final : public DecoratorNode {
    ENGINE_OBJECT(TestDecorator, DecoratorNode)

public:
    bool pass = true;
    State result = State::Failure;
    std::string label;
    int flowUpdates = 0;

    void OnFlowUpdate() override { ++flowUpdates; }
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;
};

/// A service that logs "<label>.tick" on every pass.
class TestService final : public ServiceNode {
    ENGINE_OBJECT(TestService, ServiceNode)

public:
    std::string label;
    int ticks = 0;

    void OnTick() override;
    void VisitFields(Engine::FieldVisitor& visit) override;
};

/// A task with key fields, for binding and file tests. On every tick it adds one to `counter`
/// (when bound) and succeeds.
class KeyTask final : public TaskNode {
    ENGINE_OBJECT(KeyTask, TaskNode)

public:
    std::shared_ptr<FloatKey> amount;
    std::shared_ptr<IntKey> counter;
    std::shared_ptr<TransformKey> target;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;
};

/// An observer of an `IntKey`: true when the key holds at least `threshold`. Forwards the key's
/// changes to its change hook, as the library's observers do.
class IntObserver final : public ObserverDecorator {
    ENGINE_OBJECT(IntObserver, ObserverDecorator)

public:
    std::shared_ptr<IntKey> key;
    int threshold = 1;

    ~IntObserver() override;
    bool CalculateResult() override { return key && key->GetValue() >= threshold; }
    Engine::EventToken SubscribeValueChange(std::function<void()> callback) override {
        return onValueChange.Subscribe(std::move(callback));
    }
    void UnsubscribeValueChange(Engine::EventToken token) override { onValueChange.Unsubscribe(token); }
    void OnInitialize() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Engine::Event<> onValueChange;
    Engine::EventToken keyToken = 0;
};

/// A condition decorator over an `IntKey`: true when the key holds at least 1.
class IntCondition final : public ConditionDecorator {
    ENGINE_OBJECT(IntCondition, ConditionDecorator)

public:
    std::shared_ptr<IntKey> key;

    bool CalculateResult() override { return key && key->GetValue() >= 1; }
    void VisitFields(Engine::FieldVisitor& visit) override;
};

/// An interval service that records the game time of each of its ticks.
class TimedService final : public IntervalServiceNode {
    ENGINE_OBJECT(TimedService, IntervalServiceNode)

public:
    std::vector<float> tickTimes;

    void OnTick() override;
};

/// Registers the framework and the test node types (idempotent).
void RegisterTestTypes();

/// A scripted task with a label.
std::shared_ptr<ScriptedTask> Task(std::string label, std::vector<State> script = {State::Success});
std::shared_ptr<TestDecorator> Decorator(std::string label, bool pass = true);
std::shared_ptr<TestService> Service(std::string label);

/// A composite of class `T` over `children`.
template <class T>
std::shared_ptr<T> Composite(std::vector<std::shared_ptr<Node>> children) {
    auto node = std::make_shared<T>();
    for (auto& child : children) node->AddChild(std::move(child));
    return node;
}

/// A tree whose root's child is `child`, with `nodes` listed.
std::shared_ptr<BehaviourTree> TreeOf(std::shared_ptr<Node> child);

/// Sets a persisted field by name, as a file loader would (no association side effects).
void SetObjectField(Engine::Object& object, std::string_view field, std::shared_ptr<Engine::Object> value);

/// A fresh play-mode scene with the framework and test types registered, and runners made the way
/// a scene file makes them.
class RunnerSceneTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Log().clear();
        SceneTest::SetUp();
    }

    /// A runner on an inactive object, with its asset set as a scene file would set it.
    static BehaviourRunner& AddInactiveRunner(const std::string& name, std::shared_ptr<BehaviourTree> asset);
    /// The same, then activated: the runner's creation call runs now.
    static BehaviourRunner& AddRunner(const std::string& name, std::shared_ptr<BehaviourTree> asset);
};

}  // namespace Valmora::Ostrel::Testing
