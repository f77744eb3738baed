/*
 * Polls the sound manager in LateUpdate and touches the label and background only when the state
 * differs from the one last shown.
 */
#include "game/progression/MusicSwitch.h"

#include "engine/core/Field.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SoundManager.h"

void MusicSwitch::LateUpdate() {
    const Ob_Lark::SoundManager* sound = Ob_Lark::SoundManager::Find();
    const int on = sound && sound->IsMusicOn() ? 1 : 0;
    // shown starts at -1, so the first pass always writes; a missing sound manager reads as off.
    if (on == shown) return;
    shown = on;
    if (Engine::Text* text = label.Get()) text->SetText(on ? "On" : "Off");
    if (Engine::Image* image = background.Get()) image->SetColor(on ? onColor : offColor);
}

void MusicSwitch::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("label", label);
    visit.Field("background", background);
    visit.Field("onColor", onColor);
    visit.Field("offColor", offColor);
    Super::VisitFields(visit);
}
