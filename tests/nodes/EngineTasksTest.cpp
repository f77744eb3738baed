// The tasks that reach the engine by name: messages to scene objects and finding objects.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "nodes/engine/SendMessageTask.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

/// Answers "TakeDamage" (a number) and "Alert" (no argument) by recording them.
class MessageTarget final : public Engine::Component {
    ENGINE_OBJECT(MessageTarget, Engine::Component)

public:
    // Handlers belong to the class, not to one component, so they capture nothing and get the
    // instance as `target`. The fixture calls this before each test, so the same names may be
    // added repeatedly in one process; the tests still expect a single call per message.
    static void RegisterMessages() {
        StaticType().AddMessage("TakeDamage", [](Engine::Object& target, const Engine::Value* argument) {
            // The cast holds because the handler is added to this class's own type, so the object
            // it is called on is a MessageTarget.
            auto& self = static_cast<MessageTarget&>(target);
            // The condition below runs before either text is built, so `amount` has been filled in
            // by the time it is printed. The argument is null when a message carries no value,
            // hence the test before the cast; -1 is not printed after a failed cast.
            float amount = -1.0f;
            self.calls.push_back(argument && argument->TryCastTo(amount)
                                     ? "TakeDamage " + std::to_string(amount)
                                     : std::string("TakeDamage without a number"));
        });
        // Records whether a value came along, so a task without a value key that still sent one
        // would show up in the compared list.
        StaticType().AddMessage("Alert", [](Engine::Object& target, const Engine::Value* argument) {
            static_cast<MessageTarget&>(target).calls.push_back(argument ? "Alert with an argument"
                                                                         : "Alert");
        });
    }
    // Calls in order of arrival. Tests compare the whole list, so an extra or repeated call fails
    // them too.
    std::vector<std::string> calls;
};

// Every tree gets the same three keys. No test writes to "Nobody", which makes it the key that
// holds no object.
std::string TreeText(const std::string& task) {
    return R"({"type": "BehaviourTree", "name": "Messages",
               "blackboard": {"type": "Blackboard", "keys": [
                   {"type": "TransformKey", "name": "Target"},
                   {"type": "TransformKey", "name": "Nobody"},
                   {"type": "FloatKey", "name": "Damage"}]},
               "root": )" +
           task + "}";
}

class EngineTasksTest : public NodeTest {
protected:
    void SetUp() override {
        NodeTest::SetUp();
        // Done before a test builds its runners. The hint "did you mean" in the warning test also
        // relies on "Alert" being a registered name.
        MessageTarget::RegisterMessages();
    }

    /// A runner for `task` whose "Target" key holds `target`.
    BehaviourRunner& RunAt(const std::string& task, Engine::GameObject& target) {
        // The key is written on the runner's own blackboard after `Run`, in time for the first
        // frame. Callers that start a second runner in the same test destroy the first one
        // themselves.
        BehaviourRunner& runner = Run(Load(TreeText(task)));
        KeyOf<TransformKey>(runner, "Target")
            ->SetValue(Engine::Handle<Engine::Transform>(target.GetTransform()));
        return runner;
    }
};

TEST_F(EngineTasksTest, SendMessageCallsTheTargetsComponentsWithAndWithoutAValue) {
    auto& target = Engine::SceneManager::GetActiveScene().CreateGameObject("Player");
    // Two components of the same class on one object show that a message goes to each of them and
    // does not stop at the first that answers.
    auto& first = target.AddComponent<MessageTarget>();
    auto& second = target.AddComponent<MessageTarget>();

    BehaviourRunner& hit = RunAt(
        R"({"type": "SendMessageTask", "receiver": "Target", "methodName": "TakeDamage",
            "valueKey": "Damage"})",
        target);
    KeyOf<FloatKey>(hit, "Damage")->SetValue(2.5f);
    EXPECT_EQ(Frame(hit), State::Success);
    // Otherwise this runner would tick again in the frame of the next one and add a second
    // "TakeDamage" to both lists.
    Engine::DestroyImmediate(&hit.GetGameObject());

    BehaviourRunner& alert =
        RunAt(R"({"type": "SendMessageTask", "receiver": "Target", "methodName": "Alert"})", target);
    EXPECT_EQ(Frame(alert), State::Success);

    // The number is formatted just as the handler does it, giving "2.500000". The bare "Alert"
    // shows that a task without a value key sends a null argument.
    const std::vector<std::string> expected{"TakeDamage " + std::to_string(2.5f), "Alert"};
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);
}

// A misspelt name would otherwise disarm an agent in silence; a tree retrying every tick must
// still say it once per receiver, not once per tick.
TEST_F(EngineTasksTest, SendMessageThatNoComponentAnswersSucceedsAndWarnsOncePerReceiver) {
    // Crate and barrel have no component that answers messages; only the player has one.
    auto& crate = Engine::SceneManager::GetActiveScene().CreateGameObject("Crate");
    auto& barrel = Engine::SceneManager::GetActiveScene().CreateGameObject("Barrel");
    auto& player = Engine::SceneManager::GetActiveScene().CreateGameObject("Player");
    auto& component = player.AddComponent<MessageTarget>();
    // Stays open to the end, so the warning counts below add up: 1, then 2, then 3.
    Engine::ScopedLogCapture capture;
    BehaviourRunner& runner = RunAt(
        R"({"type": "SendMessageTask", "nodeName": "Warn", "receiver": "Target", "methodName": "Alrt"})",
        crate);
    // One runner and one node serve the whole test and only this key is aimed elsewhere. What the
    // node remembers about earlier receivers therefore carries over from step to step.
    const auto target = KeyOf<TransformKey>(runner, "Target");
    const auto aim = [&](Engine::GameObject& object) {
        target->SetValue(Engine::Handle<Engine::Transform>(object.GetTransform()));
    };
    // A dropped message still counts as Success, and three ticks at the same receiver give one
    // warning.
    for (int tick = 0; tick < 3; ++tick) EXPECT_EQ(Frame(runner), State::Success);
    ASSERT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    // The text has to lead to the spot: node name, tree name, the object the tree runs on, the
    // message, the receiver, and the closest registered name.
    EXPECT_EQ(capture.entries[0].message,
              "Send Message task \"Warn\" of the tree \"Messages\" on \"" + runner.GetGameObject().GetName() +
                  "\": the message \"Alrt\" to \"Crate\" is dropped, as no class answers it (said once per "
                  "receiver); did you mean \"Alert\"?");

    // Going barrel, crate, barrel shows that all earlier receivers are remembered. Had the node
    // kept only the last one, each change would warn again and the count would reach 4 instead of
    // 2.
    aim(barrel);
    (void)Frame(runner);
    aim(crate);
    (void)Frame(runner);
    aim(barrel);
    (void)Frame(runner);
    ASSERT_EQ(capture.Count(Engine::LogLevel::Warning), 2u) << "one more, for the second receiver only";
    EXPECT_TRUE(capture.Contains("\"Alrt\" to \"Barrel\""));

    // A name some class answers, sent to an object without that component, names the receiver.
    NodeOf<Nodes::SendMessageTask>(runner).SetMethodName("Alert");
    (void)Frame(runner);
    // The barrel was already warned about under the old name, yet it is named again: the record
    // does not carry over to a new message name. The wording differs too, since a class now
    // answers "Alert" but this object has no such component.
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Warning,
                         "\"Alert\" to \"Barrel\" is dropped, as no component of that object answers it"));
    // The same node now finds a component that answers. The message arrives once and adds no
    // warning, so the count stays at 3.
    aim(player);
    (void)Frame(runner);
    EXPECT_EQ(component.calls, std::vector<std::string>{"Alert"});
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 3u);
}

TEST_F(EngineTasksTest, SendMessageFailsWithoutAReceiverOrWithAValueKeyHoldingNone) {
    auto& target = Engine::SceneManager::GetActiveScene().CreateGameObject("Player");
    auto& component = target.AddComponent<MessageTarget>();
    // The message itself could be answered in each case, so a call would be recorded if anything
    // were sent. The three tasks differ only in what is missing: the value, the object in the
    // receiver key, or the receiver key itself.
    const char* const tasks[] = {
        // The value key holds no object: nothing is sent.
        R"({"type": "SendMessageTask", "receiver": "Target", "methodName": "Alert", "valueKey": "Nobody"})",
        // The receiver key holds no object.
        R"({"type": "SendMessageTask", "receiver": "Nobody", "methodName": "Alert"})",
        R"({"type": "SendMessageTask", "methodName": "Alert"})",
    };
    for (const char* task : tasks) {
        BehaviourRunner& runner = RunAt(task, target);
        EXPECT_EQ(Frame(runner), State::Failure) << task;
        Engine::DestroyImmediate(&runner.GetGameObject());
    }
    EXPECT_TRUE(component.calls.empty());
}

TEST_F(EngineTasksTest, SendMessageInternsANameSetAfterInitialisation) {
    auto& target = Engine::SceneManager::GetActiveScene().CreateGameObject("Player");
    auto& component = target.AddComponent<MessageTarget>();
    BehaviourRunner& runner =
        RunAt(R"({"type": "SendMessageTask", "receiver": "Target", "methodName": "Nothing"})", target);
    // Replaces the name after the tree has been set up but before its first tick. If the task kept
    // what it had looked up for "Nothing", the component would record no call.
    NodeOf<Nodes::SendMessageTask>(runner).SetMethodName("Alert");
    EXPECT_EQ(Frame(runner), State::Success);
    EXPECT_EQ(component.calls, std::vector<std::string>{"Alert"});
}

TEST_F(EngineTasksTest, FindTransformStoresTheObjectOrItsPosition) {
    auto& door = Engine::SceneManager::GetActiveScene().CreateGameObject("Door");
    door.GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
    auto& hidden = Engine::SceneManager::GetActiveScene().CreateGameObject("Hidden");
    // An inactive object is still in the scene, so this tells "not found because inactive" apart
    // from "not there", the case of "Nowhere".
    hidden.SetActive(false);

    // The sequencer goes on only after a success, so the selector is reached only if both finds of
    // "Door" work. The selector fails only if both of its children fail. A Failure of the whole
    // tree, together with the filled keys, therefore shows two finds that worked and two that did
    // not.
    BehaviourRunner& runner = Run(Load(R"({"type": "BehaviourTree",
        "blackboard": {"type": "Blackboard", "keys": [
            {"type": "TransformKey", "name": "Found"}, {"type": "Vector3Key", "name": "Where"},
            {"type": "TransformKey", "name": "Unfound"}]},
        "root": {"type": "SequencerNode", "children": [
            {"type": "FindTransformTask", "key": "Found", "objectName": "Door"},
            {"type": "FindTransformTask", "key": "Where", "objectName": "Door"},
            {"type": "SelectorNode", "children": [
                {"type": "FindTransformTask", "key": "Unfound", "objectName": "Hidden"},
                {"type": "FindTransformTask", "key": "Unfound", "objectName": "Nowhere"}]}]}})"));

    // Both finds succeed; an inactive object and a missing one are not found.
    EXPECT_EQ(Frame(runner), State::Failure);
    // The class of the key decides what is stored: a TransformKey gets the object's own transform,
    // a Vector3Key its position. The position is copied, not calculated, so it can be compared
    // without tolerance.
    EXPECT_EQ(KeyOf<TransformKey>(runner, "Found")->GetValue().Get(), &door.GetTransform());
    EXPECT_TRUE(KeyOf<Vector3Key>(runner, "Where")->GetValue().ExactlyEquals({3.0f, 0.0f, -2.0f}));
    EXPECT_TRUE(KeyOf<TransformKey>(runner, "Unfound")->GetValue().IsEmpty());
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
