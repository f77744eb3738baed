// The scene-object and transform tasks: finding, creating, destroying and reading objects of the
// scene through blackboard keys.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "behaviour_tree/NodeContentAttribute.h"
#include "engine/app/Application.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Type.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "nodes/game_object/GOCreateObjectTask.h"
#include "nodes/game_object/InstantiateTask.h"
#include "tests/behaviour_tree/TestNodes.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

// Every key the tasks below name; the scene objects they hold are set per test.
constexpr const char* kKeys =
    R"({"type": "TransformKey", "name": "Obj"}, {"type": "TransformKey", "name": "Other"},
    {"type": "TransformKey", "name": "Out"}, {"type": "FloatKey", "name": "F"}, {"type": "StringKey", "name": "S"},
    {"type": "Vector3Key", "name": "V"}, {"type": "QuaternionKey", "name": "Q"},
    {"type": "FloatKey", "name": "X"}, {"type": "FloatKey", "name": "Y"}, {"type": "FloatKey", "name": "Z"})";

// Tests create scene objects with Object, then load one task with Prepare or RunOnce, which put
// those objects into the "Obj" and "Other" keys. Results are read back by key name through
// Transform, Out and Float. All of these work on the current `runner`, so they need a Prepare
// first and see only the latest task's blackboard.
class SceneObjectTasksTest : public NodeTest {
protected:
    // Creates the object at the top of the active scene. Creation order matters to the find tests,
    // where the earlier of two matching objects wins.
    static Engine::GameObject& Object(const char* name, Engine::Vector3 position = {}, const char* tag = "") {
        auto& object = Engine::SceneManager::GetActiveScene().CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.SetTag(tag);
        return object;
    }
    // Keys hold handles instead of pointers, and a handle compares equal to null once its object
    // has been destroyed.
    static Engine::Handle<Engine::Transform> HandleOf(Engine::GameObject& object) {
        return Engine::Handle<Engine::Transform>(object.GetTransform());
    }

    /// A runner of `task` whose "Obj" key holds `obj` and "Other" key `other` (none for null).
    BehaviourRunner& Prepare(const std::string& task, Engine::GameObject* obj = nullptr,
                             Engine::GameObject* other = nullptr) {
        // One runner at a time: an earlier one would go on ticking its task every frame.
        if (runner) Engine::DestroyImmediate(&runner->GetGameObject());
        // Each call loads a new tree with its own blackboard, so results of the previous task are
        // gone, as are references to its runner.
        runner = &Run(Load(SingleTaskTree(task, kKeys)));
        if (obj) Transform("Obj")->SetValue(HandleOf(*obj));
        if (other) Transform("Other")->SetValue(HandleOf(*other));
        return *runner;
    }
    // Suits tasks whose inputs are only "Obj" and "Other". A test that must fill other keys calls
    // Prepare, sets them, and then runs Frame itself.
    State RunOnce(const std::string& task, Engine::GameObject* obj = nullptr,
                  Engine::GameObject* other = nullptr) {
        return Frame(Prepare(task, obj, other));
    }
    [[nodiscard]] std::shared_ptr<TransformKey> Transform(const char* name) const {
        return KeyOf<TransformKey>(*runner, name);
    }
    // Null when the "Out" key holds no object.
    [[nodiscard]] Engine::Transform* Out() const { return Transform("Out")->GetValue().Get(); }
    [[nodiscard]] float Float(const char* name) const { return KeyOf<FloatKey>(*runner, name)->GetValue(); }

    // Null until the first Prepare. A test whose runner destroys itself must reset this, or the
    // next Prepare would destroy it again through a dangling pointer.
    BehaviourRunner* runner = nullptr;
};

// ---- finding objects ---------------------------------------------------------------------------

TEST_F(SceneObjectTasksTest, FindClosestKeepsTheFirstOfEquallyDistantCandidatesAndSucceedsWithNone) {
    // The agent carries the searched tag itself, so it is a candidate at distance 0 unless the
    // owner is ignored.
    auto& agent = Object("Agent", {0, 0, 0}, "Enemy");
    auto& left = Object("Left", {-2, 0, 0}, "Enemy");
    Object("Right", {2, 0, 0}, "Enemy");
    Object("Far", {5, 0, 0}, "Enemy");
    const std::string find = R"({"type": "GOFindClosestTask", "relativeObject": "Obj", "withTag": "Enemy",
        "storeObject": "Out", "storeDistance": "F", "ignoreOwner": true})";
    ASSERT_EQ(RunOnce(find, &agent), State::Success);
    // Left and Right are both at distance 2. Left was created first and wins the tie, while Far at
    // 5 is out of the running.
    EXPECT_EQ(Out(), &left.GetTransform());
    EXPECT_EQ(Float("F"), 2.0f);

    // Without ignoring the owner, the agent itself is the closest.
    ASSERT_EQ(RunOnce(R"({"type": "GOFindClosestTask", "relativeObject": "Obj", "withTag": "Enemy",
                          "storeObject": "Out"})",
                      &agent),
              State::Success);
    EXPECT_EQ(Out(), &agent.GetTransform());

    // A name that no tagged object has leaves no candidate: none and +infinity, still a success.
    Prepare(
        R"({"type": "GOFindClosestTask", "relativeObject": "Obj", "withTag": "Enemy", "withName": "Nobody",
                "storeObject": "Out", "storeDistance": "F"})",
        &agent);
    // The key is filled beforehand, so finding it empty after the frame proves that the task
    // cleared it instead of leaving it alone.
    Transform("Out")->SetValue(HandleOf(left));
    ASSERT_EQ(Frame(*runner), State::Success);
    EXPECT_TRUE(Transform("Out")->GetValue() == nullptr);
    EXPECT_EQ(Float("F"), std::numeric_limits<float>::infinity());
    // Without a relative object there is nothing to measure from.
    EXPECT_EQ(RunOnce(find), State::Failure);
}

TEST_F(SceneObjectTasksTest, FindByNameTagOrBoth) {
    // Two objects share the tag "Door" and two share the name "Exit", but only one has both. Each
    // search mode therefore has its own right answer.
    auto& door = Object("Door", {}, "Door");
    auto& exit = Object("Exit", {}, "Door");
    Object("Exit", {}, "Untagged");
    struct Case {
        const char* fields;
        Engine::GameObject* expected;  // null: the task fails
    };
    // By tag, Door comes before Exit because it was created first. With both conditions Door fails
    // on its name and the second Exit on its tag. The fourth case finds the name but no object
    // tagged "Enemy", so a match on one condition is not enough.
    const Case cases[] = {
        {R"("parameterType": "Name", "withName": "Exit")", &exit},
        {R"("parameterType": "Tag", "withTag": "Door")", &door},
        {R"("parameterType": ["Name", "Tag"], "withName": "Exit", "withTag": "Door")", &exit},
        {R"("parameterType": ["Name", "Tag"], "withName": "Exit", "withTag": "Enemy")", nullptr},
        {R"("parameterType": "Name", "withName": "Nobody")", nullptr},
    };
    for (const Case& c : cases) {
        const State state =
            RunOnce(std::string(R"({"type": "GOFindTask", "storeResult": "Out", )") + c.fields + "}");
        EXPECT_EQ(state, c.expected ? State::Success : State::Failure) << c.fields;
        if (c.expected) {
            EXPECT_EQ(Out(), &c.expected->GetTransform()) << c.fields;
        }
    }
}

TEST_F(SceneObjectTasksTest, FindChildWalksTheRelativeObjectThenItsActiveDescendants) {
    auto& root = Object("Root", {}, "Enemy");
    auto& hidden = Object("Hidden");
    auto& inside = Object("Gun", {}, "Weapon");
    auto& gun = Object("Gun", {}, "Weapon");
    // Hidden is attached before the visible gun, so a walk in child order meets the gun inside it
    // first. Only skipping the inactive branch leads to the expected one.
    hidden.GetTransform().SetParent(&root.GetTransform());
    inside.GetTransform().SetParent(&hidden.GetTransform());
    gun.GetTransform().SetParent(&root.GetTransform());
    hidden.SetActive(false);
    struct Case {
        const char* fields;
        Engine::GameObject* expected;
    };
    // With no condition the relative object itself is the first match, and it also matches its own
    // tag. In the last case the root has the tag and the guns have the name, but no single object
    // has both, so the task fails.
    const Case cases[] = {
        {R"("parameterType": "None")", &root},
        {R"("parameterType": "Tag", "withTag": "Enemy")", &root},
        {R"("parameterType": "Name", "withName": "Gun")",
         &gun},  // the one under the inactive child is skipped
        {R"("parameterType": "NameAndTag", "withName": "Gun", "withTag": "Enemy")", nullptr},
    };
    for (const Case& c : cases) {
        const State state = RunOnce(
            std::string(R"({"type": "GOFindChildTask", "relativeObject": "Obj", "storeResult": "Out", )") +
                c.fields + "}",
            &root);
        EXPECT_EQ(state, c.expected ? State::Success : State::Failure) << c.fields;
        if (c.expected) {
            EXPECT_EQ(Out(), &c.expected->GetTransform()) << c.fields;
        }
    }
}

// ---- the hierarchy -----------------------------------------------------------------------------

TEST_F(SceneObjectTasksTest, HierarchyReadersAndTheirEdges) {
    auto& parent = Object("Parent", {0, 0, 0}, "Enemy");
    // The offset (3, 4, 0) gives a whole-number distance: the square root of 9 + 16 is 5.
    auto& child = Object("Child", {3, 4, 0});
    child.GetTransform().SetParent(&parent.GetTransform());

    // The parent has one child, so index 0 is the only valid one; 1 and -1 test both sides of the
    // range.
    ASSERT_EQ(RunOnce(R"({"type": "GOGetChildTask", "transform": "Obj", "childIndex": {"value": 0},
                          "storeResult": "Out"})",
                      &parent),
              State::Success);
    EXPECT_EQ(Out(), &child.GetTransform());
    EXPECT_EQ(RunOnce(R"({"type": "GOGetChildTask", "transform": "Obj", "childIndex": {"value": 1},
                          "storeResult": "Out"})",
                      &parent),
              State::Failure)
        << "an index equal to the child count is outside";
    EXPECT_EQ(RunOnce(R"({"type": "GOGetChildTask", "transform": "Obj", "childIndex": {"value": -1},
                          "storeResult": "Out"})",
                      &parent),
              State::Failure);

    ASSERT_EQ(RunOnce(R"({"type": "GOGetRootTask", "transform": "Obj", "storeResult": "Out"})", &child),
              State::Success);
    EXPECT_EQ(Out(), &parent.GetTransform());

    // At the top of the scene the parent is none, and that is a success.
    Prepare(R"({"type": "GOGetParentTask", "transform": "Obj", "storeResult": "Out"})", &parent);
    // Filled with the child first, so that an empty key afterwards shows that "no parent" was
    // written.
    Transform("Out")->SetValue(HandleOf(child));
    ASSERT_EQ(Frame(*runner), State::Success);
    EXPECT_TRUE(Transform("Out")->GetValue() == nullptr);

    ASSERT_EQ(RunOnce(R"({"type": "GOGetChildCountTask", "transform": "Obj", "storeResult": "F"})", &parent),
              State::Success);
    // The count goes into a float key, so one child reads as 1.0.
    EXPECT_EQ(Float("F"), 1.0f);
    ASSERT_EQ(
        RunOnce(R"({"type": "GOGetDistanceTask", "transform": "Obj", "target": "Other", "storeResult": "F"})",
                &parent, &child),
        State::Success);
    EXPECT_EQ(Float("F"), 5.0f);
    ASSERT_EQ(RunOnce(R"({"type": "GOGetTagTask", "transform": "Obj", "storeResult": "S"})", &parent),
              State::Success);
    EXPECT_EQ(KeyOf<StringKey>(*runner, "S")->GetValue(), "Enemy");
    ASSERT_EQ(RunOnce(R"({"type": "GOGetNameTask", "transform": "Obj", "storeResult": "S"})", &child),
              State::Success);
    EXPECT_EQ(KeyOf<StringKey>(*runner, "S")->GetValue(), "Child");
    // A reader whose object is gone fails.
    EXPECT_EQ(RunOnce(R"({"type": "GOGetNameTask", "transform": "Obj", "storeResult": "S"})"),
              State::Failure);
}

TEST_F(SceneObjectTasksTest, SetParentKeepsTheWorldPlacementUnlessAskedToReset) {
    auto& parent = Object("Parent", {10, 0, 0});
    auto& child = Object("Child", {1, 2, 3});
    child.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    ASSERT_EQ(
        RunOnce(R"({"type": "GOSetParentTask", "transform": "Obj", "setParent": "Other"})", &child, &parent),
        State::Success);
    EXPECT_EQ(child.GetTransform().GetParent(), &parent.GetTransform());
    // The parent is at x = 10, so keeping the world position means a local position of (-9, 2, 3).
    EXPECT_EQ(child.GetTransform().GetPosition(), Engine::Vector3(1, 2, 3));

    // The child already has this parent, so what changes is its local placement. Reset to zero, it
    // lands on the parent's own position, (10, 0, 0).
    ASSERT_EQ(RunOnce(R"({"type": "GOSetParentTask", "transform": "Obj", "setParent": "Other",
                          "resetLocalPosition": true, "resetLocalRotation": true})",
                      &child, &parent),
              State::Success);
    EXPECT_EQ(child.GetTransform().GetPosition(), Engine::Vector3(10, 0, 0));
    EXPECT_TRUE(child.GetTransform().GetLocalRotation() == Engine::Quaternion::Identity());

    ASSERT_EQ(RunOnce(R"({"type": "GODetachChildrenTask", "transform": "Obj"})", &parent), State::Success);
    EXPECT_EQ(child.GetTransform().GetParent(), nullptr);
    // Detaching keeps the world position as well; otherwise the local (0, 0, 0) would put the
    // child at the origin.
    EXPECT_EQ(child.GetTransform().GetPosition(), Engine::Vector3(10, 0, 0));
}

TEST_F(SceneObjectTasksTest, ActivateAndSetTag) {
    auto& object = Object("Object");
    ASSERT_EQ(
        RunOnce(R"({"type": "GOActivateTask", "transform": "Obj", "activate": {"value": false}})", &object),
        State::Success);
    EXPECT_FALSE(object.IsActiveSelf());
    ASSERT_EQ(
        RunOnce(R"({"type": "GOActivateTask", "transform": "Obj", "activate": {"value": true}})", &object),
        State::Success);
    EXPECT_TRUE(object.IsActiveSelf());
    // The previous step left the object active, so the change to inactive can only come from this
    // task.
    ASSERT_EQ(RunOnce(R"({"type": "GOActivateTask", "transform": "Obj"})", &object), State::Success);
    EXPECT_FALSE(object.IsActiveSelf()) << "without an activate key the object is deactivated";

    ASSERT_EQ(RunOnce(R"({"type": "GOSetTagTask", "transform": "Obj", "tag": "Door"})", &object),
              State::Success);
    EXPECT_EQ(object.GetTag(), "Door");
}

// ---- components by name ------------------------------------------------------------------------

TEST_F(SceneObjectTasksTest, ComponentsAreAddedAndRemovedByClassName) {
    auto& object = Object("Object");
    // Runs a component task with the class name given as a constant. Each call has its own runner
    // but acts on the same object, so a component added by one call is there for the next.
    const auto run = [&](const char* type, const char* name) {
        return RunOnce(std::string(R"({"type": ")") + type + R"(", "transform": "Obj",
                           "componentType": {"value": ")" +
                           name + R"("}})",
                       &object);
    };
    EXPECT_EQ(run("GOAddCompTask", "NoSuchComponent"), State::Failure);
    EXPECT_EQ(run("GOAddCompTask", "BoolKey"), State::Failure) << "a class that is not a component";
    // Transform is a component class, but the object already has one from its creation, and the
    // task refuses a second.
    EXPECT_EQ(run("GOAddCompTask", "Transform"), State::Failure);
    EXPECT_EQ(run("GODestroyCompTask", "NoSuchComponent"), State::Failure);
    EXPECT_EQ(run("GODestroyCompTask", "AudioSource"), State::Failure) << "the object has none yet";

    ASSERT_EQ(run("GOAddCompTask", "AudioSource"), State::Success);
    // Confirms that the component is there, so that its absence further down is the work of the
    // destroy task.
    ASSERT_NE(object.GetComponent<Engine::AudioSource>(), nullptr);
    ASSERT_EQ(run("GODestroyCompTask", "AudioSource"), State::Success);
    // The component is checked after one more frame, as success need not mean it is already gone.
    // The state of this frame is ignored, because the task runs again on an object that may have
    // nothing left to remove.
    Frame(*runner);
    EXPECT_EQ(object.GetComponent<Engine::AudioSource>(), nullptr);
}

// ---- creating and destroying -------------------------------------------------------------------

TEST_F(SceneObjectTasksTest, CreateObjectPlacesTheCopyInWorldSpaceWithAndWithoutAParent) {
    auto& prototype = Object("Crate");
    auto crate = Engine::Template::FromObject(prototype);
    // With the prototype gone, any "Crate" found in the scene from here on is a copy made from the
    // template.
    Engine::DestroyImmediate(&prototype);
    auto& parent = Object("Parent", {10, 0, 0});

    const std::string create = R"({"type": "GOCreateObjectTask", "storeObject": "Out", "position": "V",
                                   "rotation": "Q", "refParent": "Other"})";
    // The cast gives both list elements the type GameObject*; with a plain nullptr the list's
    // element type could not be deduced.
    for (Engine::GameObject* withParent : {static_cast<Engine::GameObject*>(nullptr), &parent}) {
        Prepare(create, nullptr, withParent);
        // The template exists only in memory, so it is put into the loaded node, before the frame
        // in which the task uses it.
        SetObjectField(NodeOf<Nodes::GOCreateObjectTask>(*runner), "gameObject", crate);
        KeyOf<Vector3Key>(*runner, "V")->SetValue({1, 2, 3});
        KeyOf<QuaternionKey>(*runner, "Q")->SetValue(Engine::Quaternion::Euler(0, 90, 0));
        ASSERT_EQ(Frame(*runner), State::Success);
        ASSERT_NE(Out(), nullptr);
        EXPECT_EQ(Out()->GetGameObject().GetName(), "Crate");
        EXPECT_EQ(Out()->GetParent(), withParent ? &withParent->GetTransform() : nullptr);
        // The position key is in world space in both passes. Under the parent at x = 10 the copy
        // needs a local position of (-9, 2, 3) to end up at (1, 2, 3). The small tolerance allows
        // for rounding in that conversion.
        EXPECT_LT(Engine::Vector3::Distance(Out()->GetPosition(), {1, 2, 3}), 1e-5f);
        EXPECT_LT(Engine::Quaternion::Angle(Out()->GetRotation(), Engine::Quaternion::Euler(0, 90, 0)),
                  1e-2f);
    }
    // The description shows the template's name but the names of the keys, not their values: the
    // parent line reads "Other", although that key holds the object called "Parent".
    EXPECT_EQ(NodeOf<Nodes::GOCreateObjectTask>(*runner).GetDescription(),
              "Create Object: Crate\nPosition: V\nRotation: Q\nParent: Other");

    // Without keys the copy sits at the origin, unrotated, at the top of the scene; without a
    // template nothing is made.
    Prepare(R"({"type": "InstantiateTask"})");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    auto& instantiate = NodeOf<Nodes::InstantiateTask>(*runner);
#pragma GCC diagnostic pop
    EXPECT_EQ(instantiate.GetDescription(), "Instantiate: None");
    // The failed tree starts again on the next frame, so the same runner can succeed once the
    // template is set.
    EXPECT_EQ(Frame(*runner), State::Failure);
    SetObjectField(instantiate, "objectToInstantiate", crate);
    ASSERT_EQ(Frame(*runner), State::Success);
    Engine::GameObject* made = nullptr;
    // This task has no key to store its result, so the copy is looked up among the scene's roots.
    // The first copy from the loop above is also a root named "Crate", but it sits at (1, 2, 3),
    // so the position tells them apart.
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (root->GetName() == "Crate" && root->GetTransform().GetPosition() == Engine::Vector3::Zero())
            made = root;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetTransform().GetRotation() == Engine::Quaternion::Identity());
}

TEST_F(SceneObjectTasksTest, DestroyObjectWaitsForItsDelayAndCanLeaveTheChildren) {
    auto& doomed = Object("Doomed");
    auto& child = Object("Child");
    child.GetTransform().SetParent(&doomed.GetTransform());
    // Handles can still be asked about an object after it is destroyed, whereas the references
    // `doomed` and `child` must not be used then.
    const Engine::Handle<Engine::GameObject> doomedHandle(doomed);
    const Engine::Handle<Engine::GameObject> childHandle(child);
    Prepare(R"({"type": "GODestroyObjectTask", "transform": "Obj", "delay": {"value": 0.5},
                "detachChildren": {"value": true}})",
            &doomed);
    ASSERT_EQ(Frame(*runner), State::Success);  // at 0.25 s: due at 0.75 s
    EXPECT_EQ(child.GetTransform().GetParent(), nullptr) << "detached at once";
    EXPECT_TRUE(doomedHandle != nullptr);
    // The tree asks again every frame; the first request still decides the time.
    Frame(*runner);
    // This is 0.5 s, and the object is due at 0.75 s, so it must still exist.
    EXPECT_TRUE(doomedHandle != nullptr);
    Frame(*runner);
    // Now at 0.75 s. Had the second request, made at 0.5 s, restarted the delay, the object would
    // live until 1.0 s and this check would fail.
    EXPECT_TRUE(doomedHandle == nullptr);
    // The child survives because it was detached before its former parent was destroyed.
    EXPECT_TRUE(childHandle != nullptr);

    Prepare(R"({"type": "GODestroySelfTask"})");
    // Taken before the frame, since the runner cannot be asked for its object once the task has
    // run.
    const Engine::Handle<Engine::GameObject> self(runner->GetGameObject());
    runner = nullptr;  // it goes with its object
    // Runs the frame through the application instead of Frame(*runner), because the runner is
    // destroyed along with its object and its state could not be read afterwards.
    Engine::Application::RunFrame(kFrame);
    EXPECT_TRUE(self == nullptr);
}

// ---- transforms --------------------------------------------------------------------------------

TEST_F(SceneObjectTasksTest, AngleToTargetIsUnsignedAndCanIgnoreHeight) {
    auto& agent = Object("Agent");  // facing +z
    struct Case {
        const char* label;
        Engine::Vector3 target;
        bool ignoreHeight;
        float angle;
    };
    // The left target would be at -90 if the angle had a sign. Ignoring height drops y: (0, 5, 5)
    // becomes (0, 0, 5), straight ahead, where it would otherwise measure 45 degrees. (0, 5, 0)
    // becomes a zero vector with no direction at all, and the expected angle is 0.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, false, 0.0f},
        {"to the left", {-3, 0, 0}, false, 90.0f},
        {"straight behind", {0, 0, -5}, false, 180.0f},
        {"above", {0, 5, 0}, false, 90.0f},
        {"above, height ignored", {0, 5, 0}, true, 0.0f},
        {"ahead and up, height ignored", {0, 5, 5}, true, 0.0f},
    };
    for (const Case& c : cases) {
        // The target here is a vector key holding a point. The last check of this test passes a
        // transform key in the same field, so the task accepts either kind.
        Prepare(std::string(R"({"type": "TrfmGetAngleToTargetTask", "transform": "Obj", "target": "V",
                               "storeAngle": "F", "ignoreHeight": )") +
                    (c.ignoreHeight ? "true" : "false") + "}",
                &agent);
        KeyOf<Vector3Key>(*runner, "V")->SetValue(c.target);
        ASSERT_EQ(Frame(*runner), State::Success) << c.label;
        EXPECT_NEAR(Float("F"), c.angle, 1e-3f) << c.label;
    }
    // A transform target holding none has no position.
    EXPECT_EQ(RunOnce(R"({"type": "TrfmGetAngleToTargetTask", "transform": "Obj", "target": "Other",
                          "storeAngle": "F"})",
                      &agent),
              State::Failure);
}

TEST_F(SceneObjectTasksTest, TransformReadersWriteWhatTheTransformReportsAndChangeNothing) {
    auto& parent = Object("Parent", {10, 0, 0});
    // The parent's offset and scale make the world values differ from the local ones, so a task
    // that reads the wrong space gets a different number.
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = Object("Child");
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    // The local values are set after the parenting, so they are exactly these whatever SetParent
    // did to the placement.
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalScale({1, 3, 1});
    child.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 90, 0));

    // Both helpers look up `runner` when called, so they read the blackboard of the latest RunOnce
    // or Prepare.
    const auto vector = [&] { return KeyOf<Vector3Key>(*runner, "V")->GetValue(); };
    const auto xyz = [&] { return Engine::Vector3(Float("X"), Float("Y"), Float("Z")); };
    ASSERT_EQ(RunOnce(R"({"type": "TrfmGetPositionTask", "transform": "Obj", "vector": "V"})", &child),
              State::Success);
    // The parent's x of 10 plus the local x of 1 scaled by 2 gives 12.
    EXPECT_EQ(vector(), Engine::Vector3(12, 0, 0));
    ASSERT_EQ(
        RunOnce(
            R"({"type": "TrfmGetPositionTask", "transform": "Obj", "space": "Local", "targetKeyType": "XYZ",
                          "x": "X", "y": "Y", "z": "Z"})",
            &child),
        State::Success);
    EXPECT_EQ(xyz(), Engine::Vector3(1, 0, 0));

    // Despite its name, this task reads the scale and writes it to the key. In world space that is
    // the parent's 2 times (1, 3, 1), so (2, 6, 2).
    ASSERT_EQ(RunOnce(R"({"type": "TrfmSetScaleTask", "transform": "Obj", "vector": "V"})", &child),
              State::Success);
    EXPECT_EQ(vector(), Engine::Vector3(2, 6, 2));
    EXPECT_EQ(child.GetTransform().GetLocalScale(), Engine::Vector3(1, 3, 1))
        << "reading the scale changes nothing";
    ASSERT_EQ(
        RunOnce(R"({"type": "TrfmSetScaleTask", "transform": "Obj", "space": "Local", "targetKeyType": "XYZ",
                          "xScale": "X", "yScale": "Y", "zScale": "Z"})",
                &child),
        State::Success);
    EXPECT_EQ(xyz(), Engine::Vector3(1, 3, 1));

    ASSERT_EQ(RunOnce(R"({"type": "TrfmGetRotationTask", "transform": "Obj", "targetKeyType": "EulerAngles",
                          "vector": "V"})",
                      &child),
              State::Success);
    // Compared by distance, because converting the rotation back to angles may leave a small
    // rounding error.
    EXPECT_LT(Engine::Vector3::Distance(vector(), {0, 90, 0}), 1e-3f);
    // All three angle keys are needed: with one missing nothing is written.
    Prepare(R"({"type": "TrfmGetRotationTask", "transform": "Obj", "targetKeyType": "EulerAnglesXYZ",
                "xAngle": "X", "yAngle": "Y"})",
            &child);
    EXPECT_EQ(Frame(*runner), State::Failure);
    // The turn about y is 90 degrees, so a partial write would have left 90 here; X would be 0
    // either way and prove nothing.
    EXPECT_EQ(Float("Y"), 0.0f);

    // `input` is the JSON field that takes the vector to convert, as its name differs from task to
    // task.
    struct Mapping {
        const char* type;
        const char* input;
        Engine::Vector3 expected;
    };
    // All four convert (0, 0, 1). For the point, the local scale leaves it as is, the turn gives
    // (1, 0, 0), the local offset (2, 0, 0), and the parent's scale and position 2 * 2 + 10 = 14.
    // The inverse undoes this in reverse: minus 10 gives (-10, 0, 1), halved (-5, 0, 0.5), minus
    // the offset (-6, 0, 0.5), and turning back gives (-0.5, 0, -6).
    const Mapping mappings[] = {
        // The child turned a quarter about y: its forward is the world's right.
        {"TrfmDirectionTask", "localDirection", {1, 0, 0}},
        {"TrfmInverseDirectionTask", "worldDirection", {-1, 0, 0}},
        // As a point, position and the scale of both transforms apply as well.
        {"TrfmPointTask", "localPosition", {14, 0, 0}},
        {"TrfmInversePointTask", "worldPosition", {-0.5f, 0, -6}},
    };
    for (const Mapping& m : mappings) {
        ASSERT_EQ(RunOnce(std::string(R"({"type": ")") + m.type + R"(", "transform": "Obj", ")" + m.input +
                              R"(": {"value": [0, 0, 1]}, "storeResult": "V"})",
                          &child),
                  State::Success)
            << m.type;
        // Rotations bring in rounding, so the result may lie a small distance from the expected
        // point. The message prints the actual vector, because the distance alone would not show
        // which axis is wrong.
        EXPECT_LT(Engine::Vector3::Distance(vector(), m.expected), 1e-4f)
            << m.type << ": " << vector().x << ", " << vector().y << ", " << vector().z;
    }
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
