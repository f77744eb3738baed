#include "environment_query/EQSTester.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/present/DebugDraw.h"
#include "engine/scene/Transform.h"
#include "environment_query/EnvironmentQuery.h"
#include "environment_query/RunEQSQueryTask.h"

namespace Valmora::Ostrel::EQS {

namespace {

constexpr float kCross = 0.2f;
constexpr float kRing = 0.45f;
constexpr int kRingSegments = 12;

void Cross(const Engine::Vector3& at, const Engine::Color& color) {
    Engine::DebugDraw::Line(at + Engine::Vector3{-kCross, 0.0f, 0.0f},
                            at + Engine::Vector3{kCross, 0.0f, 0.0f}, color);
    Engine::DebugDraw::Line(at + Engine::Vector3{0.0f, 0.0f, -kCross},
                            at + Engine::Vector3{0.0f, 0.0f, kCross}, color);
}

void Ring(const Engine::Vector3& at, const Engine::Color& color) {
    for (int i = 0; i < kRingSegments; ++i) {
        const float a0 = Engine::Mathf::kPi * 2.0f * static_cast<float>(i) / kRingSegments;
        const float a1 = Engine::Mathf::kPi * 2.0f * static_cast<float>(i + 1) / kRingSegments;
        Engine::DebugDraw::Line(at + Engine::Vector3{kRing * std::sin(a0), 0.0f, kRing * std::cos(a0)},
                                at + Engine::Vector3{kRing * std::sin(a1), 0.0f, kRing * std::cos(a1)},
                                color);
    }
}

}  // namespace

Engine::Color ItemColor(const EQItem& item) {
    if (!item.IsValid()) return Engine::Color{0.31f, 0.31f, 0.35f, 1.0f};
    const float t = std::clamp(item.GetScore(), 0.0f, 1.0f);
    return Engine::Color{std::min(1.0f, 2.0f - 2.0f * t), std::min(1.0f, 2.0f * t), 0.19f, 1.0f};
}

EQSTester::~EQSTester() = default;

void EQSTester::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("environmentQuery", environmentQuery);
    visit.Field("visualizeBounds", visualizeBounds);
    visit.Field("showScore", showScore);
    Super::VisitFields(visit);
}

void EQSTester::LateUpdate() {
    const EnvironmentQuery* query = environmentQuery.get();
    if (!query) {
        const RunEQSQueryTask* task = RunEQSQueryTask::GetDebuger();
        query = task ? task->GetEnvironmentQuery().get() : nullptr;
    }
    if (!query) return;
    for (const EQItem& item : query->GetItems()) {
        Cross(item.GetPosition(), ItemColor(item));
        if (showScore && item.IsValid()) {
            Engine::DebugDraw::Ray(item.GetPosition(),
                                   Engine::Vector3::Up() * std::max(item.GetScore(), 0.0f), ItemColor(item));
        }
    }
    const int picked = query->GetPickedIndex();
    if (picked < 0 || static_cast<std::size_t>(picked) >= query->GetItems().size()) return;
    const Engine::Vector3 pick = query->GetItems()[static_cast<std::size_t>(picked)].GetPosition();
    Ring(pick, Engine::Color::White());
    if (const Engine::Transform* querier = query->GetQuerier(); visualizeBounds && querier) {
        Engine::DebugDraw::Line(querier->GetPosition(), pick, Engine::Color::Cyan());
    }
}

}  // namespace Valmora::Ostrel::EQS
