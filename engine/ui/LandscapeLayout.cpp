/*
 * Swaps a rect between two stored placements as the screen changes shape. Enabling subscribes to
 * the resize event and follows once straight away; each follow compares the screen's shape with
 * `applied` and, when they differ, saves the rect into the placement being left before writing the
 * other. Disabling only unsubscribes: the rect and `applied` keep agreeing with each other until
 * the next enable.
 */
#include "engine/ui/LandscapeLayout.h"

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine {

LandscapeLayout::~LandscapeLayout() {
    // The subscribed callback captures a raw `this`, so it must not outlive the component.
    if (resizedToken != 0) Screen::Resized().Unsubscribe(resizedToken);
}

LandscapeLayout::Placement LandscapeLayout::Read(const RectTransform& rect) {
    return {rect.GetAnchorMin(), rect.GetAnchorMax(), rect.GetPivot(), rect.GetAnchoredPosition(),
            rect.GetSizeDelta()};
}

void LandscapeLayout::Write(RectTransform& rect, const Placement& placement) const {
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.SetPivot(placement.pivot);
    if (!keepPosition) rect.SetAnchoredPosition(placement.anchoredPosition);
    rect.SetSizeDelta(placement.sizeDelta);
}

void LandscapeLayout::Follow() {
    RectTransform* rect = GetComponent<RectTransform>();
    const bool wanted = Screen::IsLandscape();
    // Without this return, a resize from 960 × 540 to 1280 × 720 would read landscape values into
    // `portrait` and lose the upright placement.
    if (!rect || wanted == applied) return;
    // What is on the rect now belongs to the orientation being left.
    if (wanted) {
        portrait = Read(*rect);
        Write(*rect, landscape);
    } else {
        landscape = Read(*rect);
        Write(*rect, portrait);
    }
    applied = wanted;
}

void LandscapeLayout::OnEnable() {
    if (resizedToken == 0) resizedToken = Screen::Resized().Subscribe([this] { Follow(); });
    Follow();
}

void LandscapeLayout::OnDisable() {
    // An inactive panel is not laid out, so it need not follow; it catches up when shown again.
    if (resizedToken != 0) Screen::Resized().Unsubscribe(resizedToken);
    resizedToken = 0;
}

void LandscapeLayout::VisitFields(FieldVisitor& visit) {
    visit.Field("anchorMin", landscape.anchorMin);
    visit.Field("anchorMax", landscape.anchorMax);
    visit.Field("pivot", landscape.pivot);
    visit.Field("anchoredPosition", landscape.anchoredPosition);
    visit.Field("sizeDelta", landscape.sizeDelta);
    visit.Field("keepPosition", keepPosition);
    Super::VisitFields(visit);
}

}  // namespace Engine
