/*
 * Turns the `Hit` event of the health component on the same object into visual effects. `Start`
 * subscribes and `OnDestroy` unsubscribes; in between, `OnHit` flashes the shape on each hit and,
 * if `shakeCamera` is set, adds the damage up over a short window. A sum that reaches the
 * threshold shakes the camera, flashes the screen and closes the window.
 */
#include "game/gameplay/HitFeedback.h"

#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/present/ShapeRenderer.h"
#include "engine/present/TopDownCamera.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/HealthManager.h"

void HitFeedback::Start() {
    HealthManager* own = GetComponent<HealthManager>();
    if (!own) return;
    health = Engine::Handle<HealthManager>(own);
    hitToken = own->Hit.Subscribe([this](int damage) { OnHit(damage); });
}

void HitFeedback::OnDestroy() {
    // The callback captures `this`, so it must not outlive this component.
    if (HealthManager* own = health.Get(); own && hitToken != 0) own->Hit.Unsubscribe(hitToken);
    hitToken = 0;
}

void HitFeedback::OnHit(int damage) {
    if (auto* shape = GetComponent<Engine::ShapeRenderer>()) shape->Flash(flashColor, flashSeconds);
    if (!shakeCamera) return;
    const HealthManager* own = health.Get();
    if (!own || own->MaxHealth <= 0.0f) return;
    const float now = Engine::Time::GetTime();
    // The window runs from its first hit and later hits don't extend it; a negative start means
    // none is open.
    if (windowStart < 0.0f || now - windowStart > hardHitWindow) {
        windowStart = now;
        windowDamage = 0.0f;
    }
    windowDamage += static_cast<float>(damage);
    // With 100 full health and a share of 0.12 the threshold is 12: three quick hits of 5 pass at
    // 5 and 10, then trigger at 15.
    if (windowDamage < hardHitShare * own->MaxHealth) return;
    // One jolt per hard moment: the next hits start adding up afresh.
    windowStart = -1.0f;
    lastHardHit = now;
    if (Engine::TopDownCamera* camera = Engine::TopDownCamera::GetMain()) {
        camera->Shake(shakeStrength, shakeSeconds);
        camera->FlashScreen(screenFlashColor, screenFlashSeconds);
    }
}

void HitFeedback::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("flashColor", flashColor);
    visit.Field("flashSeconds", flashSeconds);
    visit.Field("shakeCamera", shakeCamera);
    visit.Field("hardHitShare", hardHitShare);
    visit.Field("hardHitWindow", hardHitWindow);
    visit.Field("shakeStrength", shakeStrength);
    visit.Field("shakeSeconds", shakeSeconds);
    visit.Field("screenFlashColor", screenFlashColor);
    visit.Field("screenFlashSeconds", screenFlashSeconds);
    Super::VisitFields(visit);
}
