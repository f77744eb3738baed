/*
 * Ties a slider to one stored volume while the component is enabled: enabling loads the value and
 * starts listening, and disabling stops it.
 */
#include "game/gameplay/VolumeSlider.h"

#include <cmath>
#include <string>

#include "engine/core/Field.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void VolumeSlider::OnEnable() {
    Engine::Slider* target = slider.Get();
    if (!target) return;
    target->SetMinValue(0.0f);
    target->SetMaxValue(100.0f);
    target->SetWholeNumbers(true);
    // Another panel may have changed the volume since this one was last shown.
    const int stored = VolumeSettings::Get(channel);
    // Setting the value silently keeps a mere refresh from being stored as a player's change.
    target->SetValueWithoutNotify(static_cast<float>(stored));
    Show(stored);
    // A zero token means not listening, so the callback is never added twice.
    if (changedToken == 0) {
        changedToken = target->onValueChanged.AddListener([this](float value) {
            const int percent = static_cast<int>(std::lround(value));
            VolumeSettings::Set(channel, percent);
            Show(percent);
        });
    }
}

void VolumeSlider::OnDisable() {
    // The callback captures `this`, so it must not stay registered after the component is gone.
    if (Engine::Slider* target = slider.Get(); target && changedToken != 0)
        target->onValueChanged.RemoveListener(changedToken);
    changedToken = 0;
}

void VolumeSlider::Show(int percent) {
    if (Engine::Text* text = valueText.Get()) text->SetText(std::to_string(percent) + "%");
}

void VolumeSlider::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("channel", channel);
    visit.Field("slider", slider);
    visit.Field("valueText", valueText);
    Super::VisitFields(visit);
}
