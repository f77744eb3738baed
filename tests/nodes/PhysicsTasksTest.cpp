// The physics query tasks: every cast, 3D and 2D, against one target box on its own layer, and the
// message sent to what was hit.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Value.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// Answers the message "Hit" by recording its argument.
class Struck final : public Engine::Component {
    ENGINE_OBJECT(Struck, Engine::Component)

public:
    // Called from `SetUp`, so it runs before each test and must be in place before a task sends
    // "Hit".
    static void RegisterMessages() {
        // The handler is registered on `Struck`'s own type, which is what makes the `static_cast`
        // valid. A null argument is recorded as "no value", a number as its `std::to_string` text
        // (3 becomes "3.000000"), and a value that does not convert to float as "another value".
        StaticType().AddMessage("Hit", [](Engine::Object& target, const Engine::Value* argument) {
            float amount = 0.0f;
            static_cast<Struck&>(target).calls.push_back(!argument ? "no value"
                                                         : argument->TryCastTo(amount)
                                                             ? std::to_string(amount)
                                                             : "another value");
        });
    }
    std::vector<std::string> calls;
};

constexpr int kTargetLayer = 8;
constexpr float kTargetAt = 5.0f;  // along the cast axis: z in 3D, x in 2D
// Centred on 5, the box spans 3 to 7 along the cast axis, so casts from 0 start outside it and
// casts from 5 start inside.
constexpr float kTargetSize = 4.0f;

// Declares the keys of the 3D and 2D tasks together, so one blackboard serves every task text; a
// task reads just the keys it names.
std::string Tree(const std::string& task) {
    return R"({"type": "BehaviourTree", "blackboard": {"type": "Blackboard", "keys": [
        {"type": "Vector3Key", "name": "Origin"}, {"type": "Vector3Key", "name": "Aim"},
        {"type": "Vector3Key", "name": "Top"}, {"type": "Vector3Key", "name": "Along"},
        {"type": "Vector2Key", "name": "Origin2"}, {"type": "Vector2Key", "name": "Aim2"},
        {"type": "FloatKey", "name": "Damage"}]}, "root": )" +
           task + "}";
}

class PhysicsTasksTest : public NodeTest {
protected:
    void SetUp() override {
        NodeTest::SetUp();
        Struck::RegisterMessages();
    }

    static Engine::GameObject& Object(const std::string& name, int layer) {
        Engine::GameObject& object = Engine::SceneManager::GetActiveScene().CreateGameObject(name);
        object.SetLayer(layer);
        return object;
    }
};

// Runs ten task types through five cases. Each pair gets its own tree and agent, while the target
// and its message log are shared.
TEST_F(PhysicsTasksTest, CastsHitWhatLiesAheadOnTheirLayersOnly) {
    Engine::GameObject& target = Object("Target", kTargetLayer);
    // The position serves both worlds: the 3D casts meet the box at x = 5, z = 5, and the 2D
    // casts, which use x and y, meet it at (5, 0).
    target.GetTransform().SetPosition({kTargetAt, 0, kTargetAt});
    target.AddComponent<Engine::BoxCollider>().size = Vector3(kTargetSize, kTargetSize, kTargetSize);
    target.AddComponent<Engine::BoxCollider2D>().size = Vector2(kTargetSize, kTargetSize);
    Struck& struck = target.AddComponent<Struck>();

    // 3D casts run along z at x = 5, 2D casts along x at y = 0: both through the middle of the box.
    const std::string common = R"("message": "Hit", "arg": "Damage", "cullingLayer": %MASK%)";
    // Each text is left open after a comma; `common` adds the shared fields and the loop adds the
    // closing brace.
    const char* const tasks[] = {
        R"({"type": "RayCastTask", "origin": "Origin", "direction": "Aim", )",
        R"({"type": "SphereCastTask", "origin": "Origin", "direction": "Aim", "radius": 1, )",
        R"({"type": "BoxCastTask", "origin": "Origin", "direction": "Aim", "halfExtents": [1, 1, 1], )",
        R"({"type": "CapsuleCastTask", "point1": "Origin", "point2": "Top", "direction": "Along", "radius": 1, )",
        R"({"type": "LineCastTask", "start": "Origin", "end": "Aim", )",
        R"({"type": "RayCast2DTask", "origin": "Origin2", "direction": "Aim2", )",
        R"({"type": "SphereCast2DTask", "origin": "Origin2", "direction": "Aim2", "radius": 0.5, )",
        R"({"type": "BoxCast2DTask", "origin": "Origin2", "direction": "Aim2", "size": [1, 1], )",
        R"({"type": "CapsuleCast2DTask", "origin": "Origin2", "direction": "Aim2", "size": [0.5, 1], )",
        R"({"type": "LineCast2DTask", "start": "Origin2", "end": "Aim2", )",
    };
    struct Case {
        const char* what;
        float from;  // along the cast axis
        float to;
        int mask;
        State expected;
    };
    // The inverted mask has every bit set but the target's. A cast that starts inside the box is
    // expected to miss it, and equal end points leave nothing to aim along, so both fail although
    // the mask matches.
    const Case cases[] = {
        {"hit", 0, 10, 1 << kTargetLayer, State::Success},
        {"miss, aiming away", 0, -10, 1 << kTargetLayer, State::Failure},
        {"blocked by the mask", 0, 10, ~(1 << kTargetLayer), State::Failure},
        {"from inside the target", kTargetAt, 10, 1 << kTargetLayer, State::Failure},
        {"no direction", 0, 0, 1 << kTargetLayer, State::Failure},
    };
    for (const char* task : tasks) {
        for (const Case& test : cases) {
            // The checks below are the same lines for all combinations, so the trace is what tells
            // which task and case failed.
            SCOPED_TRACE(std::string(task) + test.what);
            std::string text = std::string(task) + common + "}";
            // The mask is written as a signed number: `1 << 8` becomes 256 and its complement
            // -257, so the tasks must accept a negative mask. The 6 is the length of the
            // placeholder.
            text.replace(text.find("%MASK%"), 6, std::to_string(test.mask));
            BehaviourRunner& runner = Run(Load(Tree(text)));
            const Vector3 from(kTargetAt, 0, test.from);
            const Vector3 to(kTargetAt, 0, test.to);
            KeyOf<Vector3Key>(runner, "Origin")->SetValue(from);
            KeyOf<Vector3Key>(runner, "Aim")->SetValue(to);
            KeyOf<Vector3Key>(runner, "Top")->SetValue(from + Vector3(0, 0.5f, 0));
            // `Aim` holds the point to cast towards, but the capsule task, with two points instead
            // of one origin, is given the displacement: (0, 0, 10) for a cast from 0 to 10.
            KeyOf<Vector3Key>(runner, "Along")->SetValue(to - from);
            KeyOf<Vector2Key>(runner, "Origin2")->SetValue(Vector2(test.from, 0));
            KeyOf<Vector2Key>(runner, "Aim2")->SetValue(Vector2(test.to, 0));
            KeyOf<FloatKey>(runner, "Damage")->SetValue(3.0f);
            struck.calls.clear();
            EXPECT_EQ(Frame(runner), test.expected);
            // A hit must send the message exactly once with Damage as its value, and a failed cast
            // must send nothing.
            EXPECT_EQ(struck.calls, test.expected == State::Success
                                        ? std::vector<std::string>{std::to_string(3.0f)}
                                        : std::vector<std::string>{});
            // A runner left in the scene would tick again in the next case's frame and could add
            // its own hit to the shared log.
            Engine::DestroyImmediate(&runner.GetGameObject());
        }
    }
}

// The three casts all succeed, so the sequence gets through them in one frame. The third sends a
// message that nothing answers, and the task still succeeds.
TEST_F(PhysicsTasksTest, TheMessageGoesToTheBodysObjectWithOrWithoutAValue) {
    // A kinematic crate whose collider sits on a child: the crate itself is what was hit.
    Engine::GameObject& crate = Object("Crate", 0);
    crate.GetTransform().SetPosition({0, 0, 5});
    // Kinematic, so that gravity does not move the crate out of the ray's path over the frames
    // that follow.
    crate.AddComponent<Engine::Rigidbody>().isKinematic = true;
    Struck& body = crate.AddComponent<Struck>();
    Engine::GameObject& lid = Object("Lid", 0);
    lid.GetTransform().SetParent(&crate.GetTransform());
    // Local to the parent set just above, so the lid's collider ends up at the crate's centre, (0,
    // 0, 5).
    lid.GetTransform().SetLocalPosition(Vector3::Zero());
    lid.AddComponent<Engine::BoxCollider>();
    // The lid can answer "Hit" too, so a message sent to the collider's object rather than the
    // body's would be recorded here instead of being lost.
    Struck& part = lid.AddComponent<Struck>();

    BehaviourRunner& runner = Run(Load(Tree(R"({"type": "SequencerNode", "children": [
        {"type": "RayCastTask", "origin": "Origin", "direction": "Aim", "cullingLayer": 1, "message": "Hit"},
        {"type": "RayCastTask", "origin": "Origin", "direction": "Aim", "cullingLayer": 1, "message": "Hit",
         "arg": "Damage"},
        {"type": "RayCastTask", "origin": "Origin", "direction": "Aim", "cullingLayer": 1,
         "message": "Unanswered"}]})")));
    // `cullingLayer` 1 is the bit of layer 0, where the crate and lid were created. Origin is left
    // at its initial value.
    KeyOf<Vector3Key>(runner, "Aim")->SetValue({0, 0, 1});
    KeyOf<FloatKey>(runner, "Damage")->SetValue(1.5f);
    EXPECT_EQ(Frame(runner), State::Success);
    EXPECT_EQ(body.calls, (std::vector<std::string>{"no value", std::to_string(1.5f)}));
    EXPECT_TRUE(part.calls.empty());
    // The loop below runs more frames, in which this tree would hit the crate again and spoil the
    // final count.
    Engine::DestroyImmediate(&runner.GetGameObject());

    // A fresh task has no layers and a required key unset fails before casting.
    for (const char* task :
         {R"({"type": "RayCastTask", "origin": "Origin", "direction": "Aim", "message": "Hit"})",
          R"({"type": "RayCastTask", "origin": "Origin", "cullingLayer": 1, "message": "Hit"})",
          R"({"type": "CapsuleCastTask", "point1": "Origin", "point2": "Top", "cullingLayer": 1})",
          R"({"type": "LineCast2DTask", "start": "Origin2", "cullingLayer": -1})"}) {
        BehaviourRunner& other = Run(Load(Tree(task)));
        // Gives the first text a valid aim, so its missing layer mask is the one reason it can
        // fail. The other texts have a mask but name no direction or end.
        KeyOf<Vector3Key>(other, "Aim")->SetValue({0, 0, 10});
        EXPECT_EQ(Frame(other), State::Failure) << task;
    }
    // Still the two calls from the first tree: none of the failing tasks sent a message.
    EXPECT_EQ(body.calls.size(), 2u);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
