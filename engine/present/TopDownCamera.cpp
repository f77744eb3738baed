#include "engine/present/TopDownCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/RectTransform.h"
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

// Where `focus` must sit so that [low, high] (the band of length `band` around it, `below` of it
// under the focus) stays inside [min, max]; centred on them when they are shorter than the band.
float KeepInside(float focus, float below, float band, float min, float max) {
    if (max - min <= band) return (min + max) * 0.5f - band * 0.5f + below;
    return std::clamp(focus, min + below, max - band + below);
}

// The screen-space rectangle of an overlay that is showing, or nothing.
const RectTransform* Showing(const Handle<RectTransform>& overlay) {
    const RectTransform* rect = overlay.Get();
    return rect && rect->GetGameObject().IsActiveInHierarchy() ? rect : nullptr;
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
    TopDownView view = MakeView({position.x, position.z}, viewSize, screenWidth, screenHeight);
    const float width = static_cast<float>(view.screenWidth);
    const float height = static_cast<float>(view.screenHeight);

    // The band of the screen (screen points, y up) that no overlay covers.
    float low = 0.0f;
    float high = height;
    if (const RectTransform* bottom = Showing(bottomOverlay))
        low = std::max(low, bottom->GetScreenRect().Max().y);
    if (const RectTransform* top = Showing(topOverlay)) high = std::min(high, top->GetScreenRect().y);
    // Overlays that leave less than a third of the window (a window squeezed flat) frame nothing
    // sensible: the whole window is used then.
    if (high - low < height / 3.0f) {
        low = 0.0f;
        high = height;
    }

    const float ppu = view.pixelsPerUnit;
    const Vector2 focus{position.x, position.z};
    const float halfWidth = width * 0.5f / ppu;
    const float band = (high - low) / ppu;
    Vector2 held = focus;  // the ground point at the band's centre
    if (boundsMin.x < boundsMax.x)
        held.x = KeepInside(focus.x, halfWidth, 2.0f * halfWidth, boundsMin.x, boundsMax.x);
    if (boundsMin.y < boundsMax.y) held.y = KeepInside(focus.y, band * 0.5f, band, boundsMin.y, boundsMax.y);
    // The window's centre lies this far (world units) above the band's centre.
    const float centreAboveBand = (height * 0.5f - (low + high) * 0.5f) / ppu;
    view.center = {held.x, held.y + centreAboveBand};
    return view;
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
    visit.Field("boundsMin", boundsMin);
    visit.Field("boundsMax", boundsMax);
    visit.Field("bottomOverlay", bottomOverlay);
    visit.Field("topOverlay", topOverlay);
    Super::VisitFields(visit);
}

}  // namespace Engine
