// The observer decorators: blackboard condition, key comparison and cone check, as gates and as
// reporters of changes that abort branches.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "nodes/decorators/BlackboardConditionDecorator.h"
#include "nodes/decorators/CompareBlackboardKeysDecorator.h"
#include "nodes/decorators/ConeCheckDecorator.h"
#include "tests/nodes/NodeTestSupport.h"
#include "tests/support/CaseNames.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Nodes::CompareBlackboardKeysDecorator;
using Nodes::ConeCheckDecorator;
constexpr State R = State::Running;
constexpr State S = State::Success;
constexpr State F = State::Failure;

// Both arguments are pasted into the text unescaped, so `root` must be one complete JSON node and
// `keys` a comma-separated list of key objects without its brackets.
std::string TreeText(const std::string& root, const std::string& keys) {
    return R"({"type": "BehaviourTree", "name": "Observers",
               "blackboard": {"type": "Blackboard", "keys": [)" +
           keys + R"(]}, "root": )" + root + "}";
}

Engine::GameObject& Object(const char* name, Engine::Vector3 position) {
    Engine::GameObject& object = Engine::SceneManager::GetActiveScene().CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    return object;
}

// Wraps the transform rather than the object, since that is what a `TransformKey` is given;
// reading the key back yields the transform's address.
Engine::Handle<Engine::Transform> HandleOf(Engine::GameObject& object) {
    return Engine::Handle<Engine::Transform>(object.GetTransform());
}

// Adds nothing to `NodeTest`: `TEST_F` takes the suite name from the fixture class, so the class
// is there for its name.
class ObserverDecoratorsTest : public NodeTest {};

// ---- BlackboardConditionDecorator --------------------------------------------------------------

// The enemy's shape: attack while the player is known, otherwise patrol; the player being seen
// aborts the patrol in favour of the attack.
const char* const kAttackOrPatrol = R"({"type": "SelectorNode", "children": [
    {"type": "ResultsTask", "nodeName": "Attack", "results": ["Running"],
     "decorators": [{"type": "BlackboardConditionDecorator", "key": "PlayerPos",
                     "observerAbort": "LowPriority",
                     "keyQuery": {"type": "TransformQuery", "comparer": "IsSet"}}]},
    {"type": "ResultsTask", "nodeName": "Patrol", "results": ["Running"]}]})";

// The key starts unset, so the condition refuses Attack and the selector falls through to Patrol.
// Setting the key makes `IsSet` true, `LowPriority` stops Patrol, and the next frame enters
// Attack.
TEST_F(ObserverDecoratorsTest, BlackboardConditionGatesItsBranchAndAbortsLowerPriorityOnChange) {
    BehaviourRunner& runner =
        Run(Load(TreeText(kAttackOrPatrol, R"({"type": "TransformKey", "name": "PlayerPos"})")));
    const auto& nodes = runner.GetBehaviourTree()->GetNodes();
    // `NodeOf` returns the first node of a class, which cannot tell two `ResultsTask` nodes apart,
    // so they are taken by position. A shorter list or another class at that position throws, and
    // the name checks below catch a changed order.
    auto& attack = dynamic_cast<ResultsTask&>(*nodes.at(3));
    auto& patrol = dynamic_cast<ResultsTask&>(*nodes.at(4));
    ASSERT_EQ(attack.GetName(), "Attack");
    ASSERT_EQ(patrol.GetName(), "Patrol");

    EXPECT_EQ(Frame(runner), R);
    // Zero entries, not merely zero updates: the condition is checked before the child's `OnEntry`
    // can run.
    EXPECT_EQ(attack.entries, 0);
    EXPECT_TRUE(patrol.IsStarted());

    // Seen between two ticks: the report aborts the patrol at once.
    Engine::GameObject& player = Object("Player", {0.0f, 0.0f, 5.0f});
    // No frame runs between this call and the two checks after it, so the abort has to happen
    // inside `SetValue` itself.
    KeyOf<TransformKey>(runner, "PlayerPos")->SetValue(HandleOf(player));
    EXPECT_FALSE(patrol.IsStarted());
    // `ResultsTask` copies its state in `OnExit`, so this also proves that the state was already
    // `Aborted` when the exit ran.
    EXPECT_EQ(patrol.lastExitState, State::Aborted);

    EXPECT_EQ(Frame(runner), R);
    EXPECT_EQ(attack.entries, 1);
    // Still the single entry from the first frame: the selector went to Attack without starting
    // Patrol again.
    EXPECT_EQ(patrol.entries, 1);
    EXPECT_EQ(NodeOf<Nodes::BlackboardConditionDecorator>(runner).GetDescription(),
              "Blackboard Condition\n( aborts lower priority )\nBlackboard: PlayerPos is IsSet");
}

TEST_F(ObserverDecoratorsTest, BlackboardConditionLetsGoOfASyncedKeyWhenItsRunnerIsDestroyed) {
    auto asset =
        Load(TreeText(kAttackOrPatrol, R"({"type": "TransformKey", "name": "PlayerPos", "sync": true})"));
    // The test keeps its own `asset` pointer while `Run` gets a copy, so the asset and its synced
    // key stay alive once the runner is gone.
    BehaviourRunner& runner = Run(asset);
    EXPECT_EQ(Frame(runner), R);
    // The frame above ended `Running`, so the tree is torn down in mid-run, with its condition
    // still observing the key.
    Engine::DestroyImmediate(&runner.GetGameObject());
    Engine::Application::RunFrame(kFrame);  // the destroyed object's memory goes at the end of a frame

    // The synced key is the asset's own object and outlives the runner: a callback of the
    // destroyed tree left on it would run on freed nodes here.
    std::shared_ptr<TransformKey> shared;
    // `runner` refers to a destroyed object from here on, so the key is looked up through the
    // asset and not with `KeyOf`.
    ASSERT_TRUE(asset->GetBlackboard()->TryGetKey("PlayerPos", shared));
    Engine::GameObject& player = Object("Player", {0.0f, 0.0f, 5.0f});
    // Going from unset to set is a real change, so this call notifies whatever is still subscribed
    // to the key.
    shared->SetValue(HandleOf(player));
    EXPECT_EQ(shared->GetValue().Get(), &player.GetTransform());
}

// ---- CompareBlackboardKeysDecorator ------------------------------------------------------------

template <class K>
std::shared_ptr<K> KeyHolding(typename K::ValueType value) {
    // The parameter type `K::ValueType` cannot be deduced, so callers name the key class; in
    // return, braces such as `{1, 2, 3}` convert to the right value type. The key belongs to no
    // blackboard.
    auto key = std::make_shared<K>();
    key->SetValue(std::move(value));
    return key;
}

// The decorators here are used on their own, without a tree or runner: the two keys are set
// directly and `CalculateResult` is asked for the answer.
TEST_F(ObserverDecoratorsTest, CompareKeysUsesExactEquality) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The smallest float above 3, about 3.00000024. A comparison with any usual tolerance would
    // call it equal to 3, which the first row of the table rules out.
    const float aboveThree = std::nextafter(3.0f, 4.0f);
    Engine::GameObject& one = Object("One", {});
    Engine::GameObject& other = Object("Other", {});
    // Never given a value, which is not the same as holding an empty string: the table expects it
    // to differ from a key set to "" and to equal another unset key.
    auto noText = std::make_shared<StringKey>();
    struct Case {
        std::shared_ptr<Key> a;
        std::shared_ptr<Key> b;
        bool equal;
        const char* what;
    };
    // NaN is treated differently by value type. A vector with a NaN component differs even from an
    // identical one, as with plain float comparison, while two NaN floats or two rotations with
    // the same NaN component count as equal. One rule shared by the three types would break at
    // least one of these rows.
    const Case cases[] = {
        {KeyHolding<Vector3Key>({1, 2, 3}), KeyHolding<Vector3Key>({1, 2, aboveThree}), false, "next float"},
        {KeyHolding<Vector3Key>({1, 2, 3}), KeyHolding<Vector3Key>({1, 2, 3}), true, "same vector"},
        {KeyHolding<Vector3Key>({nan, 0, 0}), KeyHolding<Vector3Key>({nan, 0, 0}), false, "NaN component"},
        {KeyHolding<FloatKey>(nan), KeyHolding<FloatKey>(nan), true, "NaN floats"},
        {KeyHolding<QuaternionKey>({nan, 0, 0, 1}), KeyHolding<QuaternionKey>({nan, 0, 0, 1}), true,
         "NaN rotation"},
        {KeyHolding<IntKey>(3), KeyHolding<IntKey>(3), true, "same int"},
        {KeyHolding<StringKey>("Go"), KeyHolding<StringKey>("go"), false, "case"},
        {KeyHolding<StringKey>(""), noText, false, "empty text and none"},
        {std::make_shared<StringKey>(), noText, true, "none and none"},
        {KeyHolding<TransformKey>(HandleOf(one)), KeyHolding<TransformKey>(HandleOf(one)), true,
         "same object"},
        {KeyHolding<TransformKey>(HandleOf(one)), KeyHolding<TransformKey>(HandleOf(other)), false,
         "two objects"},
    };
    for (const Case& c : cases) {
        // A new decorator for each row, because the first check relies on the default operator
        // being the equality one.
        CompareBlackboardKeysDecorator compare;
        compare.SetKeyA(c.a);
        compare.SetKeyB(c.b);
        EXPECT_EQ(compare.CalculateResult(), c.equal) << c.what;
        // With matching value types the second operator must be the exact opposite, so the NaN
        // vectors, which are not equal, satisfy it.
        compare.SetOperator(CompareBlackboardKeysDecorator::Operator::IsNotEqualTo);
        EXPECT_EQ(compare.CalculateResult(), !c.equal) << c.what;
    }

    // Keys of different value types satisfy neither operator.
    CompareBlackboardKeysDecorator mixed;
    // The numbers 1 and 1.0 would compare equal after a conversion, yet both operators must give
    // false. "Not equal" is therefore not a plain negation of "equal": a type mismatch has to be
    // settled before the operator is applied.
    mixed.SetKeyA(KeyHolding<IntKey>(1));
    mixed.SetKeyB(KeyHolding<FloatKey>(1.0f));
    EXPECT_FALSE(mixed.CalculateResult());
    mixed.SetOperator(CompareBlackboardKeysDecorator::Operator::IsNotEqualTo);
    EXPECT_FALSE(mixed.CalculateResult());
}

TEST_F(ObserverDecoratorsTest, CompareKeysReportsWhenEitherKeyChanges) {
    BehaviourRunner& runner = Run(Load(TreeText(
        R"({"type": "ResultsTask", "results": ["Running"], "decorators": [
            {"type": "CompareBlackboardKeysDecorator", "keyA": "Ammo", "keyB": "Reserve",
             "compareOperator": "IsNotEqualTo", "notifyObserver": "OnValueChange"}]})",
        R"({"type": "IntKey", "name": "Ammo"}, {"type": "IntKey", "name": "Reserve"})")));
    auto& compare = NodeOf<CompareBlackboardKeysDecorator>(runner);
    std::vector<bool> reports;
    // Subscribed before the first frame, so a report made by the initial gate check would show up
    // in the final list too; none is expected.
    compare.OnNotifyObserver().Subscribe([&](bool result) { reports.push_back(result); });

    EXPECT_EQ(Frame(runner), F);  // both 0: not unequal
    // Ammo 5 against Reserve 0 is unequal and reports true; raising Reserve to 5 on the next line
    // makes them equal and reports false.
    KeyOf<IntKey>(runner, "Ammo")->SetValue(5);
    KeyOf<IntKey>(runner, "Reserve")->SetValue(5);
    KeyOf<IntKey>(runner, "Reserve")->SetValue(5);  // no change, no report
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(
        compare.GetDescription(),
        "Compare Blackboard Keys\nCompare Blackboard Keys:\nAmmo and Reserve\ncontain NOT EQUAL values");
}

// ---- ConeCheckDecorator ------------------------------------------------------------------------

struct ConeCase {
    Engine::Vector3 observed;
    bool inverse;
    // The child succeeds whenever it is ticked, so `Failure` here means the cone check kept it
    // from running.
    State expected;
    const char* what;
};

// `NodeTest` already derives from `::testing::Test`, so the parameter comes from the interface
// class; `TestWithParam` would bring in a second `Test` base.
class ConeCheckDecoratorTest : public NodeTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeCheckDecoratorTest, GatesOnTheAngleFromTheConesAxis) {
    const ConeCase& c = GetParam();
    Engine::GameObject& target = Object("Target", c.observed);
    BehaviourRunner& runner =
        Run(Load(TreeText(std::string(R"({"type": "ResultsTask", "results": ["Success"], "decorators": [
            {"type": "ConeCheckDecorator", "coneOrigin": "Origin", "coneDirection": "Axis",
             "observed": "Target",
             "inverseCondition": )") +
                              (c.inverse ? "true" : "false") + "}]}",
                          R"({"type": "Vector3Key", "name": "Origin", "value": [2, 0, -1], "sync": true},
           {"type": "Vector3Key", "name": "Axis", "value": [0, 0, 1], "sync": true},
           {"type": "TransformKey", "name": "Target"})")));
    // Has to be set before the first frame: without a target the check is false whatever `inverse`
    // says.
    KeyOf<TransformKey>(runner, "Target")->SetValue(HandleOf(target));
    EXPECT_EQ(Frame(runner), c.expected) << c.what;
}

// The cone's apex is at (2, 0, -1) and its axis +z, with the default 45 degrees either side.
INSTANTIATE_TEST_SUITE_P(
    Geometry, ConeCheckDecoratorTest,
    ::testing::Values(ConeCase{{3.0f, 0.0f, 0.0f}, false, S, "exactly 45 degrees is inside"},
                      ConeCase{{3.01f, 0.0f, 0.0f}, false, F, "just beyond 45 degrees"},
                      ConeCase{{2.0f, 0.0f, -1.0f}, false, S, "at the apex the angle is 0"},
                      ConeCase{{2.0f, 0.0f, -3.0f}, false, F, "behind"},
                      ConeCase{{2.0f, 3.0f, 1.0f}, false, F, "above, 56 degrees"},
                      ConeCase{{2.0f, 0.0f, -3.0f}, true, S, "behind, inverted"},
                      ConeCase{{3.0f, 0.0f, 0.0f}, true, F, "the boundary, inverted"}),
    ::CaseNames::NamedBy([](const ConeCase& c) { return c.what; }));

// Origin and direction both name the agent's own key, so the cone moves and turns with the agent.
// Its half angle of 30 degrees replaces the default of 45.
TEST_F(ObserverDecoratorsTest, ConeCheckFollowsATransformAndReEvaluatesAfterEveryTick) {
    Engine::GameObject& target = Object("Target", {0.0f, 0.0f, 10.0f});
    BehaviourRunner& runner = Run(Load(TreeText(
        R"({"type": "ResultsTask", "results": ["Running"], "decorators": [
            {"type": "ConeCheckDecorator", "coneOrigin": "Self", "coneDirection": "Self",
             "observed": "Target",
             "coneHalfAngle": 30}]})",
        R"({"type": "SelfKey", "name": "Self"}, {"type": "TransformKey", "name": "Target"})")));
    KeyOf<TransformKey>(runner, "Target")->SetValue(HandleOf(target));
    auto& cone = NodeOf<ConeCheckDecorator>(runner);
    std::vector<bool> reports;
    cone.OnNotifyObserver().Subscribe([&](bool result) { reports.push_back(result); });

    EXPECT_EQ(Frame(runner), R);
    // The result was true and stayed true, and an unchanged result is not reported.
    EXPECT_TRUE(reports.empty());
    // The agent turns away: nothing notifies, the check after the next tick sees it.
    runner.GetTransform().SetForward({1.0f, 0.0f, 0.0f});
    // Facing +x puts the target 90 degrees off the axis, far outside 30. The frame still ends
    // `Running`: the tree asks for no observer abort, so the change is reported but the child goes
    // on.
    EXPECT_EQ(Frame(runner), R);
    EXPECT_EQ(reports, std::vector<bool>{false});
    // The description gives the full opening, 60 degrees, which is twice the configured half
    // angle.
    EXPECT_EQ(cone.GetDescription(), "Cone Check\nCone Check: is Target in 60 degree Self - Self cone");
}

// Inverting the false of a missing target would open the gate. The test requires that a check with
// nothing to observe stays false, so the inversion must not reach that case.
TEST_F(ObserverDecoratorsTest, ConeCheckWithoutALiveTargetIsFalseEvenInverted) {
    BehaviourRunner& runner = Run(Load(TreeText(
        R"({"type": "ResultsTask", "results": ["Success"], "decorators": [
            {"type": "ConeCheckDecorator", "coneOrigin": "Self", "coneDirection": "Self",
             "observed": "Target",
             "inverseCondition": true}]})",
        R"({"type": "SelfKey", "name": "Self"}, {"type": "TransformKey", "name": "Target"})")));
    EXPECT_EQ(Frame(runner), F);
    // Belongs to no tree and has no keys: each key reads as None, and 90 is twice the default half
    // angle.
    ConeCheckDecorator unset;
    EXPECT_EQ(unset.GetDescription(), "Cone Check\nCone Check: is None in 90 degree None - None cone");
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
