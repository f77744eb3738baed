#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace EngineTest {

/// A fresh active scene in play mode, in the test's own world (which goes with everything in it
/// after the test).
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterEngineTypes();
        scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
        Engine::Application::BeginPlay();
    }
    /// The scene goes with the fixture that built it: its components may point at the fixture's
    /// members, which are gone by the time the world ends.
    void TearDown() override { Engine::SceneManager::Shutdown(); }
    void Frame(float dt = 0.02f) { Engine::Application::RunFrame(dt); }

    Engine::Scene* scene = nullptr;
};

}  // namespace EngineTest
