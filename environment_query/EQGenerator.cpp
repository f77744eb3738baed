#include "environment_query/EQGenerator.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/Matrix4x4.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::EQS {

namespace {

/// Places each local point in the world before passing it on.
class PlacingSink final : public EQPointSink {
public:
    PlacingSink(EQPointSink& target, const Engine::Matrix4x4& localToWorld)
        : target(target), matrix(localToWorld) {}
    void Add(const Engine::Vector3& point) override { target.Add(matrix.MultiplyPoint3x4(point)); }

private:
    EQPointSink& target;
    Engine::Matrix4x4 matrix;
};

class OffsetSink final : public EQPointSink {
public:
    OffsetSink(EQPointSink& target, const Engine::Vector3& offset) : target(target), offset(offset) {}
    void Add(const Engine::Vector3& point) override { target.Add(point + offset); }

private:
    EQPointSink& target;
    Engine::Vector3 offset;
};

}  // namespace

EQGenerator::~EQGenerator() = default;

void EQGenerator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("positioningType", positioningType);
    visit.Field("absoluteCenter", absoluteCenter);
    Super::VisitFields(visit);
}

Engine::Transform* EQGenerator::GetQuerier() const {
    return querier.Get();
}

void EQGenerator::SetQuerier(Engine::Transform* transform) {
    querier = transform;
}

bool EQGenerator::Validate(SettingsCheck& check) const {
    return check.Finite(absoluteCenter, "absoluteCenter");
}

void EQGenerator::GeneratePoints(EQPointSink& sink) const {
    // Settings changed in code after load could ask for billions of points, and a step too small
    // for its float to advance would never end: refuse them here as the loader does.
    if (const double count = EstimatePointCount(); !(count <= kMaxPoints)) {
        Engine::Debug::LogError(
            fmt::format("{} would make about {:.0f} points; it makes none (at most {:.0f} are allowed)",
                        GetType().Name(), count, kMaxPoints));
        return;
    }
    if (positioningType == PositioningType::Absolute) {
        OffsetSink placed(sink, absoluteCenter);
        CalculatePoints(placed);
        return;
    }
    const Engine::Transform* transform = querier.Get();
    if (!transform) return;
    PlacingSink placed(sink, transform->GetLocalToWorldMatrix());
    CalculatePoints(placed);
}

}  // namespace Valmora::Ostrel::EQS
