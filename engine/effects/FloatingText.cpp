/*
 * Runs a world text's life: its first update settles it in a free place near other young texts,
 * and each update ages it, moves it up the screen and may destroy its object. The active list is
 * what texts share: enabling adds a text, disabling or destroying removes it, and placement scans
 * it for neighbours. Placement must come before the first rise, because the recorded spot is what
 * later texts measure against.
 */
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

// With lifetime 1 and fadeFraction 0.4 the fade lasts 0.4 s, so at age 0.8 the opacity is 0.2 /
// 0.4 = 0.5. A zero fade skips the division and cuts from 1 to 0 at the end.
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

namespace {

// Beside the spot first, then above: a text's own rise carries it clear of those below it.
constexpr float kStackOffsets[FloatingText::kStackPlaces][2] = {{0.0f, 0.0f}, {1.8f, 0.3f},  {-1.8f, 0.3f},
                                                                {0.9f, 1.1f}, {-0.9f, 1.1f}, {0.0f, 1.9f}};

}  // namespace

void FloatingText::TakeStackPlace() {
    placed = true;
    spot = GetTransform().GetPosition();
    if (!stack) return;
    bool taken[kStackPlaces] = {};
    int sharing = 0;
    for (const FloatingText* other : GetActiveTexts()) {
        // A text not yet placed has no valid spot to compare with, so it is skipped until its own
        // first update.
        if (other == this || !other->placed || other->age >= kStackSeconds) continue;
        const float dx = other->spot.x - spot.x;
        const float dz = other->spot.z - spot.z;
        if (dx * dx + dz * dz > kStackRadius * kStackRadius) continue;
        taken[other->stackPlace] = true;
        ++sharing;
    }
    // With seven young neighbours holding all six places, 7 % 6 gives place 1.
    stackPlace = sharing % kStackPlaces;  // all taken: reuse in turn
    for (int place = 0; place < kStackPlaces; ++place) {
        if (!taken[place]) {
            stackPlace = place;
            break;
        }
    }
    GetTransform().SetPosition(spot +
                               Vector3{kStackOffsets[stackPlace][0], 0.0f, kStackOffsets[stackPlace][1]});
}

void FloatingText::Update() {
    if (!placed) TakeStackPlace();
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
    visit.Field("stack", stack);
    // The visitor gets the text by reference and may change it without SetText, so the version
    // goes up on any visit.
    ++contentVersion;
    Super::VisitFields(visit);
}

}  // namespace Engine
