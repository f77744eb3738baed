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

/// A fresh active scene in play mode, torn down after each test.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterEngineTypes();
        Engine::Time::Driver::Reset();
        scene = &Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Test"));
        Engine::Application::BeginPlay();
    }
    void TearDown() override {
        Engine::SceneManager::Shutdown();
        Engine::Application::EndPlay();
        Engine::Time::Driver::Reset();
    }
    void Frame(float dt = 0.02f) { Engine::Application::RunFrame(dt); }

    Engine::Scene* scene = nullptr;
};

}  // namespace EngineTest
