/*
 * Routes presses, drags, releases, wheel turns and keys to the UI of the current world. A press
 * collects the layout, hit-tests it and stores the selectable it finds as the pointer's target;
 * later moves and the release go to that target without a new search. The release tests the point
 * once more, only to tell the target whether the pointer is still over it. Handlers run inside
 * these calls, so pointer state is updated before most of them are reached.
 */
#include "engine/ui/UIInput.h"

#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TouchInput.h"
#include "engine/ui/UILayout.h"

namespace Engine {
namespace {

// The target is a handle, so it has to be resolved and checked at each use: the selectable may be
// gone before the pointer lifts.
struct PointerState {
    bool down = false;
    Vector2 position;
    Handle<Selectable> target;
};

struct InputState {
    std::array<PointerState, UIInput::kMaxPointers> pointers{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
    // Reused between presses so hit-testing allocates only while the UI grows.
    std::vector<UIElement> scratch;
};

InputState& State() {
    return World::Current().Get<InputState>();
}

bool ValidPointer(int pointerId) {
    return pointerId >= 0 && pointerId < UIInput::kMaxPointers;
}

// Key::Count is the array size and not a key, so it is refused along with anything above it.
bool ValidKey(Key key) {
    return static_cast<std::size_t>(key) < static_cast<std::size_t>(Key::Count);
}

// Collects the layout anew for each query, so the answer reflects the UI as it is now. The
// returned element points into the shared scratch list and is good only until the next HitAt in
// this world.
UIHit HitAt(Vector2 screenPosition) {
    auto& scratch = State().scratch;
    UILayout::Collect(scratch);
    return UILayout::HitTest(scratch, screenPosition);
}

}  // namespace

void UIInput::PointerDown(Vector2 screenPosition, int pointerId) {
    if (!ValidPointer(pointerId)) return;
    // Ends the earlier press at the new position, so its target still gets its OnPointerUp.
    if (State().pointers[pointerId].down) PointerUp(screenPosition, pointerId);
    PointerState& pointer = State().pointers[pointerId];
    pointer.down = true;
    pointer.position = screenPosition;
    // A press that hits nothing leaves the pointer down without a target, and its drags then reach
    // no one.
    pointer.target = nullptr;
    Selectable* target = HitAt(screenPosition).target;
    if (!target) return;
    pointer.target = target;
    // Set before the handler runs, so the handler already sees the selectable as pressed.
    target->pressed = true;
    target->OnPointerDown(PointerEventData{screenPosition, pointerId, true});
}

// Records the position even while the pointer is up, but sends drags only during a press, and then
// to the pressed target wherever the pointer has gone.
void UIInput::PointerMove(Vector2 screenPosition, int pointerId) {
    if (!ValidPointer(pointerId)) return;
    PointerState& pointer = State().pointers[pointerId];
    pointer.position = screenPosition;
    if (!pointer.down) return;
    if (Selectable* target = pointer.target.Get()) {
        target->OnPointerDrag(PointerEventData{screenPosition, pointerId, true});
    }
}

void UIInput::PointerUp(Vector2 screenPosition, int pointerId) {
    if (!ValidPointer(pointerId)) return;
    PointerState& pointer = State().pointers[pointerId];
    const bool wasDown = pointer.down;
    pointer.down = false;
    pointer.position = screenPosition;
    Selectable* target = pointer.target.Get();
    // Cleared before OnPointerUp runs: if that handler leads to Release for the same selectable,
    // this pointer no longer counts as holding it and causes no extra cancel.
    pointer.target = nullptr;
    if (!wasDown || !target) return;
    target->pressed = false;
    // The release only counts as "over" when a fresh press there would reach the same element,
    // so a panel that slid over the button in the meantime takes the click away.
    const bool over = HitAt(screenPosition).target == target;
    target->OnPointerUp(PointerEventData{screenPosition, pointerId, over});
}

void UIInput::Tap(Vector2 screenPosition, int pointerId) {
    PointerDown(screenPosition, pointerId);
    PointerUp(screenPosition, pointerId);
}

void UIInput::Tap(const RectTransform& rect, int pointerId) {
    Tap(rect.GetScreenRect().Center(), pointerId);
}

// Uses the element under the point, not its target, so the wheel also works over pictures and
// labels that do not react to presses.
void UIInput::Scroll(Vector2 screenPosition, float notches) {
    const UIHit hit = HitAt(screenPosition);
    if (!hit.element) return;
    // The view around whatever the wheel is over: a button in a list scrolls the list.
    for (const Transform* t = &hit.element->source->GetTransform(); t; t = t->GetParent()) {
        // A view that is not interactable is passed over, and the search goes on to the next one
        // further out.
        if (auto* view = t->GetGameObject().GetComponent<ScrollRect>();
            view && view->IsInteractableInHierarchy()) {
            view->ScrollBy(notches * ScrollRect::kWheelStep);
            return;
        }
    }
}

void UIInput::KeyDown(Key key) {
    if (ValidKey(key)) State().keys[static_cast<std::size_t>(key)] = true;
}

void UIInput::KeyUp(Key key) {
    if (ValidKey(key)) State().keys[static_cast<std::size_t>(key)] = false;
}

bool UIInput::IsKeyHeld(Key key) {
    return ValidKey(key) && State().keys[static_cast<std::size_t>(key)];
}

bool UIInput::IsPointerDown(int pointerId) {
    return ValidPointer(pointerId) && State().pointers[pointerId].down;
}

Selectable* UIInput::GetPointerTarget(int pointerId) {
    return ValidPointer(pointerId) ? State().pointers[pointerId].target.Get() : nullptr;
}

Selectable* UIInput::FindTarget(Vector2 screenPosition) {
    return HitAt(screenPosition).target;
}

// True also where FindTarget gives null, as over a plain panel that blocks presses without
// handling them.
bool UIInput::IsOverUI(Vector2 screenPosition) {
    return HitAt(screenPosition).element != nullptr;
}

// Detaches all pointers first and cancels once at the end, so a selectable held by two fingers
// gets a single OnPointerCancel.
void UIInput::Release(Selectable& selectable) {
    bool held = false;
    for (PointerState& pointer : State().pointers) {
        if (pointer.target.Get() == &selectable) {
            pointer.target = nullptr;
            held = true;
        }
    }
    selectable.pressed = false;
    if (held) selectable.OnPointerCancel();
}

// Held selectables get a cancel instead of a release, so they can tell it from a finished press.
void UIInput::Reset() {
    for (PointerState& pointer : State().pointers) {
        if (Selectable* target = pointer.target.Get()) {
            target->pressed = false;
            target->OnPointerCancel();
        }
        pointer = PointerState{};
    }
    // Otherwise a finger still touching would keep its slot while its pointer is already up. Its
    // moves are now ignored until it comes down again.
    TouchInput::Reset();
    State().keys.fill(false);
}

}  // namespace Engine
