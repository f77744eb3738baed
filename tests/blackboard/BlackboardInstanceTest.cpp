/*
 * Checks which blackboards a BlackboardInstance reports: with a BehaviourRunner on the same
 * object, the runner's clone and the shared asset, and without one, null for both. The fixture
 * makes a scene in play and a tree holding a one-key asset, which the first test hands to the
 * runner.
 */
#include <memory>

#include <gtest/gtest.h>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "blackboard/Blackboard.h"
#include "blackboard/BlackboardInstance.h"
#include "blackboard/Keys.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

// The component is deprecated for users; its own tests still have to name it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Valmora::Ostrel {
namespace {

class BlackboardInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
        Engine::Application::BeginPlay();
        asset->SetName("Enemy");
        auto key = std::make_shared<IntKey>();
        key->SetName("Ammo");
        asset->AddKey(key);
        tree->SetBlackboard(asset);
    }

    // Does not own the scene, which was moved into the SceneManager.
    Engine::Scene* scene = nullptr;
    std::shared_ptr<Blackboard> asset = std::make_shared<Blackboard>();
    std::shared_ptr<BehaviourTree> tree = std::make_shared<BehaviourTree>();
};

TEST_F(BlackboardInstanceTest, TakesTheRunnersBlackboardsEvenBeforeTheRunnerIsCreated) {
    Engine::GameObject& agent = scene->CreateGameObject("Agent");
    // Keeping the agent inactive holds back creation until both components exist and the runner
    // has its tree.
    agent.SetActive(false);
    // Listed before the runner, so it is created first and makes the runner clone early.
    auto& instance = agent.AddComponent<BlackboardInstance>();
    auto& runner = agent.AddComponent<BehaviourRunner>();
    runner.SetSharedBehaviourTree(tree);
    agent.SetActive(true);

    ASSERT_NE(instance.GetBlackboard(), nullptr);
    // The clone must be a separate object, or writes at run time would reach the asset.
    EXPECT_NE(instance.GetBlackboard(), asset);
    EXPECT_EQ(instance.GetBlackboard(), runner.GetBlackboard()) << "the runner keeps the clone it handed out";
    EXPECT_EQ(instance.GetSharedBlackboard(), asset);
}

// The object is active and no tree is involved, so both getters must cope with having no runner to
// ask.
TEST_F(BlackboardInstanceTest, WithoutARunnerBothStayNone) {
    auto& instance = scene->CreateGameObject("Alone").AddComponent<BlackboardInstance>();
    EXPECT_EQ(instance.GetBlackboard(), nullptr);
    EXPECT_EQ(instance.GetSharedBlackboard(), nullptr);
}

}  // namespace
}  // namespace Valmora::Ostrel
