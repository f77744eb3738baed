#include "engine/present/TopDownCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/Screen.h"

namespace Engine {
namespace {

TopDownView MakeView(Vector2 center, float viewSize, int screenWidth, int screenHeight) {
    TopDownView view;
    view.center = center;
    view.screenWidth = std::max(screenWidth, 1);
    view.screenHeight = std::max(screenHeight, 1);
    const float shorter = static_cast<float>(std::min(view.screenWidth, view.screenHeight));
    view.pixelsPerUnit = shorter / std::max(viewSize, 0.01f);
    return view;
}

}  // namespace

TopDownView DefaultTopDownView(int screenWidth, int screenHeight) {
    return MakeView(Vector2::Zero(), TopDownCamera::kDefaultViewSize, screenWidth, screenHeight);
}

TopDownCamera::~TopDownCamera() {
    ActiveList<TopDownCamera>::Remove(this);
}

void TopDownCamera::OnEnable() {
    ActiveList<TopDownCamera>::Add(this);
}
void TopDownCamera::OnDisable() {
    ActiveList<TopDownCamera>::Remove(this);
}

const Transform* TopDownCamera::ResolveTarget() {
    const Transform* followed = target.Get();
    const bool usable = followed && followed->GetGameObject().IsActiveInHierarchy();
    if (usable || targetTag.empty()) return usable ? followed : nullptr;
    GameObject* tagged = GetGameObject().GetScene().FindWithTag(targetTag);
    if (!tagged) return nullptr;
    target = &tagged->GetTransform();
    return &tagged->GetTransform();
}

void TopDownCamera::LateUpdate() {
    const Transform* followed = ResolveTarget();
    const bool snap = !followedLastFrame;
    followedLastFrame = followed != nullptr;
    if (!followed) return;
    const Vector3 goal = followed->GetPosition() + offset;
    Vector3 position = GetTransform().GetPosition();
    if (smoothTime > 0.0f && !snap) {
        // Exponential approach: frame-rate independent, and it never overshoots.
        const float t = 1.0f - std::exp(-Time::GetDeltaTime() * 3.0f / smoothTime);
        position = Vector3::LerpUnclamped(position, goal, t);
    } else {
        position = goal;
    }
    GetTransform().SetPosition(position);
}

TopDownView TopDownCamera::GetView(int screenWidth, int screenHeight) const {
    const Vector3 position = GetTransform().GetPosition();
    return MakeView({position.x, position.z}, viewSize, screenWidth, screenHeight);
}

TopDownCamera* TopDownCamera::GetMain() {
    const auto& cameras = ActiveList<TopDownCamera>::Get();
    return cameras.empty() ? nullptr : cameras.front();
}

TopDownView TopDownCamera::GetMainView() {
    if (const TopDownCamera* camera = GetMain())
        return camera->GetView(Screen::GetWidth(), Screen::GetHeight());
    return DefaultTopDownView(Screen::GetWidth(), Screen::GetHeight());
}

void TopDownCamera::VisitFields(FieldVisitor& visit) {
    visit.Field("target", target);
    visit.Field("targetTag", targetTag);
    visit.Field("offset", offset);
    visit.Field("viewSize", viewSize);
    visit.Field("smoothTime", smoothTime);
    visit.Field("backgroundColor", backgroundColor);
    Super::VisitFields(visit);
}

}  // namespace Engine
