/*
 * Copies a character's health into a slider and a text, touching the widgets only when a displayed
 * figure has changed. `LateUpdate` asks `Hero` for the source each frame; `Hero` keeps a handle
 * between calls and searches the scene only when that handle gives nothing usable. The two figures
 * last shown are the state that decides whether to write.
 */
#include "game/gameplay/HeroHealthBar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/PlayerManager.h"

HealthManager* HeroHealthBar::Hero() {
    HealthManager* held = hero.Get();
    // A disabled or inactive component counts as gone, so the bar can move on to another
    // character.
    if (held && held->IsActiveAndEnabled()) return held;
    // Looked for only while there is none: the level switches its character on at its start.
    std::vector<PlayerManager*> players;
    GetGameObject().GetScene().FindObjectsOfType(players);
    for (PlayerManager* player : players) {
        if (auto* found = player->GetComponent<HealthManager>()) {
            hero = Engine::Handle<HealthManager>(found);
            return found;
        }
    }
    return nullptr;
}

void HeroHealthBar::LateUpdate() {
    const HealthManager* health = Hero();
    if (!health) return;
    // Shown as whole points, never below zero: a body hit after dying reads 0, not -12.
    const int now = static_cast<int>(std::ceil(std::max(health->health, 0.0f)));
    const int full = static_cast<int>(std::round(health->MaxHealth));
    // Both remembered figures start at -1, which `now` can't be, so the first pass always writes.
    if (now == shownHealth && full == shownMax) return;
    shownHealth = now;
    shownMax = full;
    if (Engine::Slider* slider = bar.Get()) {
        // The floor of 1 also keeps the division below defined when full health rounds to 0.
        slider->SetMaxValue(static_cast<float>(std::max(full, 1)));
        slider->SetValue(static_cast<float>(now));
        const float share = static_cast<float>(now) / static_cast<float>(std::max(full, 1));
        // With 100 as full health, 24 is critical, 25 to 49 wounded and 50 upwards healthy.
        slider->SetFillColor(share < 0.25f ? criticalColor : share < 0.5f ? woundedColor : healthyColor);
    }
    if (Engine::Text* text = label.Get()) text->SetText(std::to_string(now));
}

void HeroHealthBar::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("bar", bar);
    visit.Field("label", label);
    visit.Field("healthyColor", healthyColor);
    visit.Field("woundedColor", woundedColor);
    visit.Field("criticalColor", criticalColor);
    Super::VisitFields(visit);
}
