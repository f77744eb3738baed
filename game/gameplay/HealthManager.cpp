#include "game/gameplay/HealthManager.h"

#include <string>

#include <fmt/format.h>

#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/core/Field.h"
#include "engine/effects/FloatingText.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DamageWeapon.h"
#include "game/gameplay/SoundManager.h"

namespace {

// The image bar is scaled for a full health of 100 whatever `MaxHealth` is; characters with more
// health overfill it and the image clips the amount.
constexpr float kImageFullHealth = 100.0f;

// Effects of the sound data, by name: they are content, not positions fixed by the rules.
constexpr std::string_view kHitSound = "hit";
constexpr std::string_view kDeathSound = "death";

}  // namespace

void HealthManager::Start() {
    SetHealth(MaxHealth);
}

void HealthManager::SetHealth(float value) {
    health = value;
    if (Engine::Slider* slider = HealthSlider.Get()) {
        slider->SetMaxValue(MaxHealth);
        slider->SetValue(MaxHealth);
        ShowSliderValue();
    }
}

void HealthManager::ShowSliderValue() {
    const Engine::Slider* slider = HealthSlider.Get();
    Engine::Text* label = TextHealth.Get();
    if (slider && label) label->SetText(fmt::format("{}", slider->GetValue()));
}

void HealthManager::OnTriggerEnter(Engine::Collider& other) {
    if (!other.CompareTag("Bollet")) return;
    Engine::GameObject& projectile = other.GetGameObject();
    // Destroyed at the end of the frame, so its damage can still be read below.
    Engine::Destroy(&projectile);

    const DamageWeapon* damage = projectile.GetComponent<DamageWeapon>();
    if (damage) {
        const bool wasAlive = health > 0.0f;
        health -= static_cast<float>(damage->Damage);
        // The blow that kills sounds as a death, not as one more hit; hits on a body already at
        // zero (shots still in flight) stay silent.
        if (wasAlive && health <= 0.0f) {
            Ob_Lark::SoundManager::instance().PlayeWithName(kDeathSound);
        } else if (wasAlive && damage->Damage > 0) {
            Ob_Lark::SoundManager::instance().PlayeWithName(kHitSound);
        }
        if (FlotingText) {
            Engine::GameObject& number =
                FlotingText->Instantiate(GetTransform().GetPosition(), Engine::Quaternion::Identity());
            if (auto* text = number.GetComponentInChildren<Engine::FloatingText>())
                text->SetText(std::to_string(damage->Damage));
        }
        if (damage->Damage > 0) Hit.Raise(damage->Damage);
    }
    if (health <= 0.0f) Death.Raise();

    if (Engine::Image* image = HealthImage.Get()) {
        // Once red, the bar stays red: a revival does not take the colour back.
        if (health < MaxHealth * 0.5f) image->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        image->SetFillAmount(health / kImageFullHealth);
    }
    if (Engine::Slider* slider = HealthSlider.Get()) {
        slider->SetValue(health);
        ShowSliderValue();
    }
}

void HealthManager::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("MaxHealth", MaxHealth);
    visit.Field("health", health);
    visit.Field("FlotingText", FlotingText);
    visit.Field("HealthImage", HealthImage);
    visit.Field("HealthSlider", HealthSlider);
    visit.Field("TextHealth", TextHealth);
    Super::VisitFields(visit);
}
