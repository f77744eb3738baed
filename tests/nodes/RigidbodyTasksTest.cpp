// The rigid-body tasks: each acts on the body of its own dimension, once, and fails cleanly on an
// object without one.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// The task runs once, then the tree waits, so an impulse is not applied again every frame.
std::string Tree(const std::string& task) {
    // The wait of 100 seconds far outlasts the few frames a test runs. Without it the sequencer
    // would finish and start over, and an impulse of 10 would give a velocity of 20 after the
    // second frame.
    return R"({"type": "BehaviourTree", "blackboard": {"type": "Blackboard", "keys": [
        {"type": "TransformKey", "name": "Target"}]},
        "root": {"type": "SequencerNode", "children": [)" +
           task + R"(, {"type": "WaitTask", "waitTime": {"value": 100}}]}})";
}

enum class Body { None, Body3D, Body2D };

// One task with its set-up and its expected effect. The test runs `prepare` before the tree is
// loaded, and `check` on the same object afterwards.
struct Row {
    const char* task;
    Body body;  // the kind the task acts on
    // Null when the crate can be used just as it was created.
    std::function<void(GameObject&)> prepare;
    std::function<void(GameObject&)> check;  // after the task and one more frame of physics
};

// Dereferences the lookup without a check, so the object must have a 3D body; rows use it only
// when their kind is Body3D.
Engine::Rigidbody& Body3(GameObject& object) {
    return *object.GetComponent<Engine::Rigidbody>();
}
Engine::Rigidbody2D& Body2(GameObject& object) {
    return *object.GetComponent<Engine::Rigidbody2D>();
}

// Compares axis by axis, so a failure reports which component is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An impulse of 10 is expected to give a velocity of 10, which holds for a body of mass 1. Most
// spins are checked against a bound, not an exact value. For the relative torque, a quarter turn
// about z carries the local y axis to the world's -x, so (0, 5, 0) becomes (-5, 0, 0) and x must
// fall below -4.5. The rotation in the MoveRotationTask row is in x, y, z, w order: 0.7071 is both
// the sine and the cosine of 45 degrees, which makes a turn of 90 about y.
const Row kRows[] = {
    {R"({"type": "AddForceTask", "target": "Target", "force": {"value": [0, 0, 10]}, "mode": "Impulse"})",
     Body::Body3D, nullptr,
     [](GameObject& o) {
         ExpectNear(Body3(o).GetVelocity(), {0, 0, 10});
     }},
    {R"({"type": "AddRelativeForceTask", "target": "Target", "force": {"value": [0, 0, 10]},
         "mode": "VelocityChange"})",
     Body::Body3D, [](GameObject& o) { o.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0)); },
     [](GameObject& o) {
         // A turn of 90 degrees about y carries local +z to world +x, so the local force (0, 0,
         // 10) shows up as (10, 0, 0).
         ExpectNear(Body3(o).GetVelocity(), {10, 0, 0});
     }},
    {R"({"type": "AddForceAtPositionTask", "target": "Target", "force": {"value": [0, 0, 10]},
         "position": {"value": [1, 0, 0]}, "mode": "Impulse"})",
     Body::Body3D, nullptr,
     [](GameObject& o) {
         ExpectNear(Body3(o).GetVelocity(), {0, 0, 10});
         // The torque is offset cross force: (1, 0, 0) x (0, 0, 10) = (0, -10, 0), hence a
         // negative spin about y.
         EXPECT_LT(Body3(o).GetAngularVelocity().y, -1.0f) << "pushed off centre, it turns";
     }},
    {R"({"type": "AddExplosionForceTask", "target": "Target", "explosionForce": {"value": 10},
         "explosionPosition": {"value": [-2, 0, 0]}, "explosionRadius": {"value": 5}, "mode": "Impulse"})",
     Body::Body3D, nullptr,
     [](GameObject& o) {
         // The blast is centred at x = -2, so it pushes the crate towards +x. The strength at that
         // distance is left open by using a lower bound.
         EXPECT_GT(Body3(o).GetVelocity().x, 1.0f);
         EXPECT_NEAR(Body3(o).GetVelocity().z, 0.0f, 1e-3f);
     }},
    {R"({"type": "AddTorqueTask", "target": "Target", "torque": [0, 5, 0], "mode": "VelocityChange"})",
     Body::Body3D, nullptr, [](GameObject& o) { EXPECT_GT(Body3(o).GetAngularVelocity().y, 4.5f); }},
    {R"({"type": "AddTorqueTask", "target": "Target"})", Body::Body3D, nullptr,
     [](GameObject& o) { ExpectNear(Body3(o).GetAngularVelocity(), Vector3::Zero()); }},
    {R"({"type": "AddRelativeTorqueTask", "target": "Target", "torque": {"value": [0, 5, 0]},
         "mode": "VelocityChange"})",
     Body::Body3D, [](GameObject& o) { o.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90)); },
     [](GameObject& o) { EXPECT_LT(Body3(o).GetAngularVelocity().x, -4.5f); }},
    {R"({"type": "MovePositionTask", "target": "Target", "position": {"value": [3, 0, 0]}})", Body::Body3D,
     nullptr,
     [](GameObject& o) {
         // Read from the transform, so the body's move must have reached the object by the end of
         // the extra frame.
         ExpectNear(o.GetTransform().GetPosition(), {3, 0, 0});
     }},
    {R"({"type": "MoveRotationTask", "target": "Target", "rotation": {"value": [0, 0.70710678, 0, 0.70710678]}})",
     Body::Body3D, nullptr,
     [](GameObject& o) { EXPECT_EQ(o.GetTransform().GetRotation(), Quaternion::Euler(0, 90, 0)); }},
    {R"({"type": "SleepTask", "target": "Target"})", Body::Body3D, nullptr,
     [](GameObject& o) { EXPECT_TRUE(Body3(o).IsSleeping()); }},
    {R"({"type": "WakeUpTask", "target": "Target"})", Body::Body3D, [](GameObject& o) { Body3(o).Sleep(); },
     [](GameObject& o) { EXPECT_FALSE(Body3(o).IsSleeping()); }},

    {R"({"type": "AddForce2DTask", "target": "Target", "force": {"value": [0, 10]}, "mode": "Impulse"})",
     Body::Body2D, nullptr, [](GameObject& o) { EXPECT_NEAR(Body2(o).GetVelocity().y, 10.0f, 1e-3f); }},
    {R"({"type": "AddForceAtPosition2DTask", "target": "Target", "force": {"value": [0, 10]},
         "position": {"value": [1, 0]}, "mode": "Impulse"})",
     Body::Body2D, nullptr,
     [](GameObject& o) {
         EXPECT_NEAR(Body2(o).GetVelocity().y, 10.0f, 1e-3f);
         // In 2D the torque is the single number 1 * 10 - 0 * 0 = 10, which is positive and so
         // turns counterclockwise.
         EXPECT_GT(Body2(o).GetAngularVelocity(), 1.0f) << "pushed off centre, it turns";
     }},
    {R"({"type": "AddRelativeForce2DTask", "target": "Target", "relativeForce": {"value": [10, 0]},
         "mode": "Impulse"})",
     Body::Body2D, [](GameObject& o) { o.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90)); },
     [](GameObject& o) {
         // A quarter turn about z carries local +x to world +y, so (10, 0) must arrive as (0, 10),
         // with nothing left on x.
         EXPECT_NEAR(Body2(o).GetVelocity().x, 0.0f, 1e-3f);
         EXPECT_NEAR(Body2(o).GetVelocity().y, 10.0f, 1e-3f);
     }},
    {R"({"type": "AddTorque2DTask", "target": "Target", "torque": {"value": 5}, "mode": "Impulse"})",
     Body::Body2D, nullptr, [](GameObject& o) { EXPECT_GT(Body2(o).GetAngularVelocity(), 1.0f); }},
    {R"({"type": "MovePosition2DTask", "target": "Target", "position": {"value": [3, 1]}})", Body::Body2D,
     nullptr,
     [](GameObject& o) {
         // The 2D target has no z, and the crate must stay at z = 0.
         ExpectNear(o.GetTransform().GetPosition(), {3, 1, 0});
     }},
    {R"({"type": "MoveRotation2DTask", "target": "Target", "rotation": {"value": 90}})", Body::Body2D,
     nullptr, [](GameObject& o) { EXPECT_NEAR(Body2(o).GetRotation(), 90.0f, 1e-3f); }},
    {R"({"type": "Sleep2DTask", "target": "Target"})", Body::Body2D, nullptr,
     [](GameObject& o) { EXPECT_TRUE(Body2(o).IsSleeping()); }},
    {R"({"type": "WakeUp2DTask", "target": "Target"})", Body::Body2D, [](GameObject& o) { Body2(o).Sleep(); },
     [](GameObject& o) { EXPECT_FALSE(Body2(o).IsSleeping()); }},
};

class RigidbodyTasksTest : public NodeTest {
protected:
    /// A weightless box with a body of `body`'s kind (or none).
    static GameObject& Crate(Body body) {
        GameObject& object = Engine::SceneManager::GetActiveScene().CreateGameObject("Crate");
        if (body == Body::Body3D) {
            object.AddComponent<Engine::BoxCollider>();
            // With gravity on, every physics step would add downward velocity, and the checks
            // could no longer compare velocity with the task's push alone.
            object.AddComponent<Engine::Rigidbody>().useGravity = false;
        } else if (body == Body::Body2D) {
            object.AddComponent<Engine::BoxCollider2D>();
            object.AddComponent<Engine::Rigidbody2D>().gravityScale = 0.0f;
        }
        return object;
    }
    /// The state the task ends its first frame with, acting on `target` (none for null).
    State RunOn(const char* task, GameObject* target) {
        // The key is set after the tree is loaded and before its first frame, so the task already
        // sees the target when it runs. With a null target the key keeps its initial state, which
        // covers the "no target" case.
        BehaviourRunner& runner = Run(Load(Tree(task)));
        if (target) {
            KeyOf<TransformKey>(runner, "Target")
                ->SetValue(Engine::Handle<Engine::Transform>(target->GetTransform()));
        }
        // The tree's own state is ignored: once the task succeeds the sequencer moves on to the
        // wait, so the task's result has to be read from its node below.
        Frame(runner);
        last = &runner;
        // The first task in execution order is the one under test; the wait follows it.
        for (const auto& node : runner.GetBehaviourTree()->GetNodes()) {
            if (node->IsTask()) return node->GetLastState();
        }
        // Reached only if the tree holds no task. The callers expect Success or Failure, so this
        // value makes them fail.
        return State::Running;
    }

    // The runner of the latest RunOn call, kept so that a test can run further frames on it. Each
    // call replaces it.
    BehaviourRunner* last = nullptr;
};

TEST_F(RigidbodyTasksTest, EachTaskActsOnABodyOfItsDimensionAndFailsOnAnyOtherTarget) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.task);
        GameObject& crate = Crate(row.body);
        if (row.prepare) row.prepare(crate);
        // An assertion that stops the test, since the effect checked below means nothing if the
        // task did not succeed.
        ASSERT_EQ(RunOn(row.task, &crate), State::Success);
        // The tree is in its wait by now, so this frame advances the physics without applying the
        // task a second time.
        Frame(*last);
        row.check(crate);

        // A crate with a body of the opposite kind: it has a rigid body, but not one this task can
        // act on.
        GameObject& other = Crate(row.body == Body::Body3D ? Body::Body2D : Body::Body3D);
        const Vector3 before = other.GetTransform().GetPosition();
        EXPECT_EQ(RunOn(row.task, &other), State::Failure) << "a body of the other dimension";
        EXPECT_EQ(RunOn(row.task, &Crate(Body::None)), State::Failure) << "no body";
        EXPECT_EQ(RunOn(row.task, nullptr), State::Failure) << "no target";
        // Forces and moves may take effect only in a physics step, so one more frame runs before
        // the position is compared.
        Engine::Application::RunFrame(kFrame);
        EXPECT_EQ(other.GetTransform().GetPosition(), before);
        // Crates are all created at the same place. A new active scene keeps the next row's crate
        // from overlapping, and being pushed by, the ones of this row.
        Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Next"));
    }
}

TEST_F(RigidbodyTasksTest, AMissingKeyFailsBeforeTheBodyIsTouched) {
    GameObject& crate3 = Crate(Body::Body3D);
    GameObject& crate2 = Crate(Body::Body2D);
    // Each task has a valid target but lacks one input: the explosion radius, the point where the
    // force acts, and the position to move to.
    const char* const tasks[] = {
        R"({"type": "AddExplosionForceTask", "target": "Target", "explosionForce": {"value": 10},
            "explosionPosition": {"value": [-2, 0, 0]}, "mode": "Impulse"})",
        R"({"type": "AddForceAtPositionTask", "target": "Target", "force": {"value": [0, 0, 10]}, "mode": "Impulse"})",
        R"({"type": "MovePositionTask", "target": "Target"})",
    };
    for (const char* task : tasks) EXPECT_EQ(RunOn(task, &crate3), State::Failure) << task;
    EXPECT_EQ(RunOn(R"({"type": "MoveRotation2DTask", "target": "Target"})", &crate2), State::Failure);
    // Here the force is given and the target is missing, although a suitable body exists in the
    // scene.
    EXPECT_EQ(RunOn(R"({"type": "AddForce2DTask", "force": {"value": [0, 10]}})", &crate2), State::Failure);
    // A force that had been queued before the failure would show up as motion after this frame.
    Engine::Application::RunFrame(kFrame);
    ExpectNear(crate3.GetTransform().GetPosition(), Vector3::Zero());
    ExpectNear(Body3(crate3).GetVelocity(), Vector3::Zero());
    EXPECT_EQ(Body2(crate2).GetRotation(), 0.0f);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
