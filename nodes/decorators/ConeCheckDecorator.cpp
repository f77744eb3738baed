#include "nodes/decorators/ConeCheckDecorator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Field.h"
#include "engine/scene/Transform.h"
#include "nodes/NodeText.h"

namespace Valmora::Ostrel::Nodes {

namespace {

/// The point or direction a cone key gives: `ofTransform` of a live transform, the value of a
/// `Vector3Key`, zero for other classes. False when a transform key holds no live object.
template <class Read>
[[nodiscard]] bool ReadConeVector(const Key& key, Read ofTransform, Engine::Vector3& out) {
    out = Engine::Vector3::Zero();
    if (key.IsA<TransformKey>()) {
        const Engine::Transform* transform = static_cast<const TransformKey&>(key).GetValue().Get();
        if (!transform) return false;
        out = ofTransform(*transform);
    } else if (key.IsA<Vector3Key>()) {
        out = static_cast<const Vector3Key&>(key).GetValue();
    }
    return true;
}

/// The angle between two vectors in degrees, computed step by step in 32-bit floats (sums
/// x, then y, then z) so that boundary cases such as exactly 45 degrees come out exactly.
[[nodiscard]] float AngleDegrees(const Engine::Vector3& d, const Engine::Vector3& v) {
    const float dd = d.x * d.x + d.y * d.y + d.z * d.z;
    const float vv = v.x * v.x + v.y * v.y + v.z * v.z;
    const float m = std::sqrt(dd * vv);
    if (m < 1e-15f) return 0.0f;
    const float dot = d.x * v.x + d.y * v.y + d.z * v.z;
    const float cosine = std::clamp(dot / m, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
}

}  // namespace

ConeCheckDecorator::~ConeCheckDecorator() = default;

void ConeCheckDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("inverseCondition", inverseCondition);
    visit.Field("coneOrigin", coneOrigin, Engine::kFieldNonLocal);
    visit.Field("coneDirection", coneDirection, Engine::kFieldNonLocal);
    visit.Field("observed", observed, Engine::kFieldNonLocal);
    visit.Field("coneHalfAngle", coneHalfAngle);
    Super::VisitFields(visit);
}

void ConeCheckDecorator::OnFlowUpdate() {
    Super::OnFlowUpdate();
    valueChange.Raise();
}

bool ConeCheckDecorator::CalculateResult() {
    if (!coneOrigin || !coneDirection || !observed) return false;
    const Engine::Transform* target = observed->GetValue().Get();
    if (!target) return false;
    Engine::Vector3 origin;
    Engine::Vector3 direction;
    if (!ReadConeVector(
            *coneOrigin, [](const Engine::Transform& t) { return t.GetPosition(); }, origin))
        return false;
    if (!ReadConeVector(
            *coneDirection, [](const Engine::Transform& t) { return t.GetForward(); }, direction)) {
        return false;
    }
    const Engine::Vector3 p = target->GetPosition();
    const Engine::Vector3 toTarget{p.x - origin.x, p.y - origin.y, p.z - origin.z};
    const bool inside = AngleDegrees(direction, toTarget) <= coneHalfAngle;
    return inside != inverseCondition;
}

std::string ConeCheckDecorator::GetDescription() const {
    std::string text = Super::GetDescription();
    if (!text.empty()) text += '\n';
    text +=
        "Cone Check: " + fmt::format("is {} in {} degree ", KeyNameOrNone(observed), coneHalfAngle * 2.0f);
    return text + KeyNameOrNone(coneOrigin) + " - " + KeyNameOrNone(coneDirection) + " cone";
}

}  // namespace Valmora::Ostrel::Nodes
