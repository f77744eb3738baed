#pragma once

// A scene fixture for environment-query tests: level boxes, agents, and a sink that keeps the
// points a generator or trace mode produces.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "environment_query/EQGenerator.h"
#include "environment_query/EQItem.h"
#include "environment_query/EnvironmentQueryTypes.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {

/// Keeps every point it is given.
class PointList final : public EQS::EQPointSink {
public:
    void Add(const Engine::Vector3& point) override { points.push_back(point); }
    std::vector<Engine::Vector3> points;
};

/// Places its points as they are given, ignoring the querier.
class FixedPoints final : public EQS::EQGenerator {
    ENGINE_OBJECT(FixedPoints, EQS::EQGenerator)

public:
    FixedPoints() { positioningType = PositioningType::Absolute; }
    explicit FixedPoints(std::vector<Engine::Vector3> list) : FixedPoints() { points = std::move(list); }
    void CalculatePoints(EQS::EQPointSink& sink) const override {
        for (const Engine::Vector3& p : points) sink.Add(p);
    }
    double EstimatePointCount() const override { return static_cast<double>(points.size()); }
    std::vector<Engine::Vector3> points;
};

class QueryTest : public NodeTest {
protected:
    void SetUp() override {
        NodeTest::SetUp();
        EQS::RegisterEnvironmentQueryTypes();
    }

    /// A static box collider of full size `size` centred at `at`.
    static Engine::GameObject& Box(const Engine::Vector3& at, const Engine::Vector3& size, int layer = 0) {
        Engine::GameObject& object = Engine::SceneManager::GetActiveScene().CreateGameObject("Box");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(at);
        object.AddComponent<Engine::BoxCollider>().size = size;
        return object;
    }
    /// A bare scene object at `at`, turned by `yaw` degrees about the vertical.
    static Engine::Transform& Agent(const Engine::Vector3& at, float yaw = 0.0f) {
        Engine::GameObject& object = Engine::SceneManager::GetActiveScene().CreateGameObject("Querier");
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        return object.GetTransform();
    }
};

}  // namespace Valmora::Ostrel::Testing
