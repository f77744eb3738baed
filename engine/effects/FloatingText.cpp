#include "engine/effects/FloatingText.h"

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ActiveList.h"

namespace Engine {

FloatingText::~FloatingText() {
    ActiveList<FloatingText>::Remove(this);
}

void FloatingText::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    ++contentVersion;
}

float FloatingText::GetOpacity() const {
    if (lifetime <= 0.0f) return 0.0f;
    const float fade = Mathf::Clamp01(fadeFraction) * lifetime;
    const float left = lifetime - age;
    if (fade <= 0.0f) return left > 0.0f ? 1.0f : 0.0f;
    return Mathf::Clamp01(left / fade);
}

void FloatingText::OnEnable() {
    ActiveList<FloatingText>::Add(this);
}

void FloatingText::OnDisable() {
    ActiveList<FloatingText>::Remove(this);
}

void FloatingText::Update() {
    const float dt = Time::GetDeltaTime();
    age += dt;
    GetTransform().Translate(Vector3{0.0f, 0.0f, riseSpeed * dt}, false);
    if (destroyOnEnd && age >= lifetime) Destroy(&GetGameObject());
}

const std::vector<FloatingText*>& FloatingText::GetActiveTexts() {
    return ActiveList<FloatingText>::Get();
}

void FloatingText::VisitFields(FieldVisitor& visit) {
    visit.Field("text", text);
    visit.Field("color", color);
    visit.Field("fontSize", fontSize);
    visit.Field("riseSpeed", riseSpeed);
    visit.Field("lifetime", lifetime);
    visit.Field("fadeFraction", fadeFraction);
    visit.Field("destroyOnEnd", destroyOnEnd);
    ++contentVersion;
    Super::VisitFields(visit);
}

}  // namespace Engine
