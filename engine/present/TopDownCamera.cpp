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

// What is left of an effect of `seconds` started at `start`: 1 at the start, 0 once over.
float Remaining(float start, float seconds) {
    if (seconds <= 0.0f) return 0.0f;
    return std::clamp(1.0f - (Time::GetTime() - start) / seconds, 0.0f, 1.0f);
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

Rect TopDownCamera::GetFrameRect(int screenWidth, int screenHeight) const {
    const Rect screen{0.0f, 0.0f, static_cast<float>(std::max(screenWidth, 1)),
                      static_cast<float>(std::max(screenHeight, 1))};
    const RectTransform* rect = frame.Get();
    if (!rect || !rect->GetGameObject().IsActiveInHierarchy()) return screen;
    const Rect framed = rect->GetScreenRect().Intersection(screen);
    // A frame squeezed under a third of the window either way (a window dragged flat) frames
    // nothing sensible: the whole window is used then.
    if (framed.width < screen.width / 3.0f || framed.height < screen.height / 3.0f) return screen;
    return framed;
}

TopDownView TopDownCamera::GetView(int screenWidth, int screenHeight) const {
    const Vector3 position = GetTransform().GetPosition();
    TopDownView view = MakeView({position.x, position.z}, viewSize, screenWidth, screenHeight);
    const Rect framed = GetFrameRect(view.screenWidth, view.screenHeight);
    const bool boundedX = boundsMin.x < boundsMax.x;
    const bool boundedZ = boundsMin.y < boundsMax.y;
    if (fitBoundsWidth && boundedX)
        view.pixelsPerUnit = std::min(view.pixelsPerUnit, framed.width / (boundsMax.x - boundsMin.x));

    const float ppu = view.pixelsPerUnit;
    const Vector2 focus{position.x, position.z};
    const float frameWidth = framed.width / ppu;
    const float frameHeight = framed.height / ppu;
    Vector2 held = focus;  // the ground point at the frame's centre
    if (boundedX) held.x = KeepInside(focus.x, frameWidth * 0.5f, frameWidth, boundsMin.x, boundsMax.x);
    if (boundedZ) held.y = KeepInside(focus.y, frameHeight * 0.5f, frameHeight, boundsMin.y, boundsMax.y);
    // How far (world units) the window's centre lies from the frame's.
    const Vector2 frameCentre = framed.Center();
    const Vector2 windowOffset{(static_cast<float>(view.screenWidth) * 0.5f - frameCentre.x) / ppu,
                               (static_cast<float>(view.screenHeight) * 0.5f - frameCentre.y) / ppu};
    view.center = held + windowOffset + ShakeOffset();
    return view;
}

void TopDownCamera::Shake(float strength, float seconds) {
    // A weaker jolt arriving during a stronger one does not cut it short.
    if (shakeStrength * Remaining(shakeStart, shakeSeconds) > strength) return;
    shakeStrength = std::max(strength, 0.0f);
    shakeSeconds = std::max(seconds, 0.0f);
    shakeStart = Time::GetTime();
}

Vector2 TopDownCamera::ShakeOffset() const {
    const float left = Remaining(shakeStart, shakeSeconds);
    if (left <= 0.0f || shakeStrength <= 0.0f) return Vector2::Zero();
    // Two sines of unrelated frequencies: a jolt that never repeats a plain line, from the clock
    // alone, so the simulation's random numbers stay untouched.
    const float t = Time::GetTime() - shakeStart;
    const float amount = shakeStrength * left * left;
    return {amount * std::sin(t * 71.0f), amount * std::cos(t * 53.0f + 1.3f)};
}

void TopDownCamera::FlashScreen(const Color& color, float seconds) {
    flashColor = color;
    flashSeconds = std::max(seconds, 0.0f);
    flashStart = Time::GetTime();
}

Color TopDownCamera::GetScreenFlash() const {
    Color shown = flashColor;
    shown.a *= Remaining(flashStart, flashSeconds);
    return shown;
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

Rect TopDownCamera::GetMainFrameRect() {
    if (const TopDownCamera* camera = GetMain())
        return camera->GetFrameRect(Screen::GetWidth(), Screen::GetHeight());
    return {0.0f, 0.0f, static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())};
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
    visit.Field("frame", frame);
    visit.Field("fitBoundsWidth", fitBoundsWidth);
    Super::VisitFields(visit);
}

}  // namespace Engine
