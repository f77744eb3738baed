// Copying nodes and trees, and redirection after a whole-asset copy.

#include <gtest/gtest.h>

#include "behaviour_tree/CloneData.h"
#include "behaviour_tree/Group.h"
#include "behaviour_tree/composites/SelectorNode.h"
#include "behaviour_tree/composites/SequencerNode.h"
#include "engine/core/Errors.h"
#include "tests/behaviour_tree/TestNodes.h"

namespace Valmora::Ostrel::Testing {
namespace {

using Nodes::SelectorNode;
using Nodes::SequencerNode;
constexpr State R = State::Running;

class CloneTest : public ::testing::Test {
protected:
    // The log is shared between tests, so it is emptied here to keep one test's entries out of the
    // next.
    void SetUp() override {
        RegisterTestTypes();
        Log().clear();
    }
};

// Clones a selector whose lists have gaps, then checks both sides: the copy has new nodes and no
// gaps, and cloning has also closed the gaps in the source.
TEST_F(CloneTest, CopyDropsNoneEntriesAndCompactsTheSource) {
    auto first = Decorator("D1", false);
    auto second = Decorator("D2");
    auto a = Task("A", {R});
    auto b = Task("B");
    a->GetDecorators() = {first, nullptr, second};
    a->GetServices() = {nullptr};
    auto selector = std::make_shared<SelectorNode>();
    // Two tasks around four empty entries: six in all, more than the four the list is expected to
    // hold after compaction.
    selector->GetChildren() = {a, nullptr, nullptr, nullptr, nullptr, b};
    selector->SetName("Top");

    auto copy = std::static_pointer_cast<SelectorNode>(selector->Clone());

    // ASSERT rather than EXPECT, since the lines below index the children and would go out of
    // range.
    ASSERT_EQ(copy->GetChildCount(), 2);
    EXPECT_EQ(copy->GetName(), "Top");
    auto* copiedA = dynamic_cast<ScriptedTask*>(copy->GetChild(0));
    auto* copiedB = dynamic_cast<ScriptedTask*>(copy->GetChild(1));
    ASSERT_NE(copiedA, nullptr);
    ASSERT_NE(copiedB, nullptr);
    // A different address with the same label and script: the child was copied, not shared.
    EXPECT_NE(copiedA, a.get());
    EXPECT_EQ(copiedA->label, "A");
    EXPECT_EQ(copiedA->script, a->script);
    EXPECT_EQ(copiedB->label, "B");
    ASSERT_EQ(copiedA->GetDecorators().size(), 2u);
    EXPECT_TRUE(copiedA->GetServices().empty());
    auto* copiedFirst = dynamic_cast<TestDecorator*>(copiedA->GetDecorators()[0].get());
    ASSERT_NE(copiedFirst, nullptr);
    EXPECT_NE(copiedFirst, first.get());
    EXPECT_FALSE(copiedFirst->pass);
    EXPECT_EQ(copiedFirst->label, "D1");
    // Index 1 in the copy corresponds to index 2 in the source list, as the empty entry between
    // the two decorators is gone.
    EXPECT_NE(copiedA->GetDecorators()[1].get(), second.get());

    // The source lists lose their none entries, in place.
    EXPECT_EQ(a->GetDecorators(), (WrapNode::DecoratorList{first, second}));
    // Checks the storage as well as the content: three entries became two, and the spare room was
    // given back.
    EXPECT_EQ(a->GetDecorators().capacity(), 2u);
    EXPECT_TRUE(a->GetServices().empty());
    EXPECT_EQ(selector->GetChildren(), (CompositeNode::ChildList{a, b}));
    // Six entries had left the node's own storage; the two that remain fit back inside it.
    EXPECT_EQ(selector->GetChildren().capacity(), 4u);
}

TEST_F(CloneTest, TreeCopyIsFreshAndLeavesTheAssetUntouched) {
    // Scripted to stay running, so the copy is in the middle of a run when the asset is inspected
    // below.
    auto a = Task("A", {R});
    a->AddDecorator(Decorator("D"));
    auto asset = TreeOf(Composite<SequencerNode>({a, Task("B")}));
    asset->SetName("Patrol");
    asset->SetUpdateMode(UpdateMode::Custom);
    asset->SetTickRate(7);

    auto copy = asset->Clone();
    copy->Initialize(nullptr, nullptr);
    EXPECT_EQ(copy->OnUpdate(), R);

    EXPECT_EQ(copy->GetName(), "Patrol");
    EXPECT_EQ(copy->GetUpdateMode(), UpdateMode::Custom);
    EXPECT_EQ(copy->GetTickRate(), 7);
    // The loop pairs nodes by index, so unequal sizes must stop the test here.
    ASSERT_EQ(copy->GetNodes().size(), asset->GetNodes().size());
    int order = -1;
    for (std::size_t i = 0; i < copy->GetNodes().size(); ++i) {
        Node& copied = *copy->GetNodes()[i];
        Node& source = *asset->GetNodes()[i];
        EXPECT_NE(&copied, &source);
        EXPECT_EQ(&copied.GetType(), &source.GetType());
        // The comparison uses the value before the increment: the first node is expected at -1,
        // the second at 0, the third at 1.
        EXPECT_EQ(copied.GetOrder(), order++);
        EXPECT_EQ(copied.GetBehaviourTree(), copy.get());
        // The asset is never entered, numbered or attached by its copies.
        EXPECT_FALSE(source.IsStarted());
        EXPECT_EQ(source.GetOrder(), -1);
        EXPECT_EQ(source.GetBehaviourTree(), nullptr);
    }
    // The copy has been updated by now; a count of zero shows that its run did not reach the
    // asset's own task.
    EXPECT_EQ(a->entries, 0);
    EXPECT_FALSE(asset->IsRunning());
    EXPECT_TRUE(copy->IsRunning());

    // A tree without a root copies to a tree without nodes.
    auto empty = std::make_shared<BehaviourTree>();
    // Placed straight into the node list without hanging from a root, so an empty result shows
    // that being listed is not enough to be copied.
    empty->GetNodes().push_back(Task("stray"));
    EXPECT_TRUE(empty->Clone()->GetNodes().empty());
}

// Calls `OnClone` directly with a hand-made map from source pointers to copies, so redirection is
// tested apart from `Clone`.
TEST_F(CloneTest, OnCloneRedirectsToTheCopiesAndRejectsOutsiders) {
    auto decorator = Decorator("D");
    auto service = Service("S");
    auto child = Task("A");
    auto sequencer = Composite<SequencerNode>({child});
    sequencer->AddDecorator(decorator);
    sequencer->AddService(service);
    auto copiedDecorator = Decorator("D'");
    auto copiedChild = Task("A'");

    CloneData data;
    data.cloneNodeMap[decorator.get()] = copiedDecorator;
    // A service whose copy is not a service is dropped to none.
    data.cloneNodeMap[service.get()] = Task("not a service");
    data.cloneNodeMap[child.get()] = copiedChild;
    sequencer->OnClone(data);

    EXPECT_EQ(sequencer->GetDecorators()[0], copiedDecorator);
    // The slot stays, now empty: redirection replaces entries in place and does not close gaps as
    // `Clone` does in the first test.
    EXPECT_EQ(sequencer->GetServices()[0], nullptr);
    EXPECT_EQ(sequencer->GetChildren()[0], copiedChild);

    Group group;
    group.nodes = {copiedChild, Task("outsider")};
    // Gives the group's first node an entry in the map, so that the outsider is the only one
    // missing and must be what causes the exception.
    data.cloneNodeMap[copiedChild.get()] = child;
    EXPECT_THROW(group.OnClone(data), Engine::KeyNotFoundError);
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
