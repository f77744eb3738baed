/*
 * Polls the level manager until it reports an open door, announces that once, and afterwards only
 * watches the clock to hide the banner.
 */
#include "game/gameplay/DoorNotice.h"

#include "engine/animation/Animator.h"
#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/present/OffscreenMarker.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/GameManager.h"

void DoorNotice::Start() {
    if (Engine::GameObject* shown = banner.Get()) shown->SetActive(false);
}

// `announced` never goes back to false, so a banner shows at most once per component.
void DoorNotice::LateUpdate() {
    if (announced) {
        Engine::GameObject* shown = banner.Get();
        if (shown && shown->IsActiveSelf() && Engine::Time::GetTime() >= hideAt) shown->SetActive(false);
        return;
    }
    const GameManager* level = GameManager::instance();
    if (!level || !level->IsDoorOpen()) return;
    announced = true;
    // With the default 3 seconds, a door seen open at 12.0 hides the banner from 15.0 on.
    hideAt = Engine::Time::GetTime() + bannerSeconds;
    if (Engine::GameObject* shown = banner.Get()) shown->SetActive(true);
    if (const Engine::Animator* door = level->Door.Get()) {
        if (auto* marker = door->GetComponent<Engine::OffscreenMarker>()) marker->SetEnabled(true);
    }
}

void DoorNotice::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("banner", banner);
    visit.Field("bannerSeconds", bannerSeconds);
    Super::VisitFields(visit);
}
