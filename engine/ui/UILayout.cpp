/*
 * Flattens the active canvases into one list of elements and finds which of them a screen point
 * hits. Collect orders the root canvases by sorting order and walks each tree depth first, handing
 * rectangle, group settings, clip and press handler down from parent to child. Later entries count
 * as lying on top, so HitTest reads the list backwards and stops at the first element that takes
 * the point. The hit points into the caller's list, which must stay unchanged while the hit is in
 * use.
 */
#include "engine/ui/UILayout.h"

#include <cstddef>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Alphas at or below this count as fully faded for hit-testing.
constexpr float kInvisibleAlpha = 1e-3f;

// What an object takes over from its ancestors. It is passed by value, so a change made for one
// object reaches its descendants but not its siblings.
struct Inherited {
    Rect rect;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    Selectable* handler = nullptr;
    bool clipped = false;
    Rect clip;
};

// Walks one canvas at a time and appends to the given list. The canvas and scale it holds are
// stamped on each element added during that walk.
class Collector {
public:
    explicit Collector(std::vector<UIElement>& output) : out(output) {}

    void VisitCanvas(const Canvas& canvas) {
        current = &canvas;
        scale = canvas.GetScaleFactor();
        Inherited root;
        root.rect = canvas.GetCanvasRect();
        Visit(canvas.GetGameObject(), root, true);
    }

private:
    // Updates the inherited state for this object, adds elements for its components, then
    // descends. The canvas root skips the rectangle step because its rectangle is already the
    // canvas's own.
    void Visit(const GameObject& object, Inherited state, bool isCanvasRoot) {
        // Leaves out the whole subtree, not just this object.
        if (!object.IsActiveSelf()) return;
        if (!isCanvasRoot) {
            if (const auto* rect = object.GetComponent<RectTransform>())
                state.rect = rect->ComputeRect(state.rect);
            // A scroll view shows its subtree only inside itself (nested views inside both).
            if (const auto* view = object.GetComponent<ScrollRect>(); view && view->IsEnabled()) {
                // Nested views narrow the clip: an outer view spanning x 0 to 100 and an inner one
                // spanning 50 to 150 leave 50 to 100 visible.
                state.clip = state.clipped ? state.clip.Intersection(state.rect) : state.rect;
                state.clipped = true;
            }
        }
        if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
            // Replaces the group values from above instead of combining with them. Under a parent
            // alpha of 0.5, a group of 0.5 gives 0.25 normally but 0.5 when it ignores its
            // parents. Clip and handler stay inherited either way.
            if (group->GetIgnoreParentGroups()) {
                state.alpha = group->GetAlpha();
                state.blocksRaycasts = group->GetBlocksRaycasts();
                state.interactable = group->IsInteractable();
            } else {
                state.alpha *= group->GetAlpha();
                state.blocksRaycasts = state.blocksRaycasts && group->GetBlocksRaycasts();
                state.interactable = state.interactable && group->IsInteractable();
            }
        }
        // An enabled selectable becomes the handler for its whole subtree, so a press on a
        // button's label reaches the button. Without one here, or with a disabled one, the handler
        // from further up stays in force. The separate own pointer limits the tint to elements on
        // the selectable's own object.
        Selectable* own = object.GetComponent<Selectable>();
        if (own && !own->IsEnabled()) own = nullptr;
        if (own) state.handler = own;

        // Elements of one object follow its component order, so a later component lies over an
        // earlier one.
        for (const auto& component : object.GetComponents()) {
            if (!component->IsEnabled()) continue;
            Component* c = component.get();
            if (auto* image = GameObject::ComponentAs<Image>(c)) {
                Add(c, UIElementKind::Image, state, own, image->IsRaycastTarget());
            } else if (auto* text = GameObject::ComponentAs<Text>(c)) {
                Add(c, UIElementKind::Text, state, own, text->IsRaycastTarget());
            } else if (auto* slider = GameObject::ComponentAs<Slider>(c)) {
                slider->SyncFill();
                // A slider adds an element for itself only while GetFillRect() is empty.
                if (slider->GetFillRect().IsEmpty()) Add(c, UIElementKind::Slider, state, own, true);
            } else if (GameObject::ComponentAs<Joystick>(c)) {
                Add(c, UIElementKind::Joystick, state, own, true);
            } else if (GameObject::ComponentAs<ScrollRect>(c)) {
                // Its whole area takes drags, pictures and labels on it or not.
                Add(c, UIElementKind::ScrollBar, state, own, true);
            }
        }

        // Children come after the object's own elements, and later siblings after earlier ones,
        // which puts them on top in HitTest.
        const Transform& transform = object.GetTransform();
        for (std::size_t i = 0; i < transform.GetChildCount(); ++i) {
            const GameObject& child = transform.GetChild(i)->GetGameObject();
            // A canvas further down belongs to this tree; its own settings do not apply.
            Visit(child, state, false);
        }
    }

    // Copies the inherited state into the element, so HitTest needs no second walk up the tree.
    void Add(Component* source, UIElementKind kind, const Inherited& state, const Selectable* own,
             bool target) {
        UIElement element;
        element.source = source;
        element.kind = kind;
        element.canvas = current;
        element.rect = state.rect;
        element.scale = scale;
        element.groupAlpha = state.alpha;
        element.raycastTarget = target;
        element.blocksRaycasts = state.blocksRaycasts;
        element.groupsInteractable = state.interactable;
        element.handler = state.handler;
        element.clipped = state.clipped;
        element.clip = state.clip;
        if (own) element.tint = own->GetTint();
        out.push_back(element);
    }

    std::vector<UIElement>& out;
    const Canvas* current = nullptr;
    float scale = 1.0f;
};

}  // namespace

// Rebuilds the list from nothing on each call; out keeps its capacity, so a caller that reuses the
// vector seldom allocates.
void UILayout::Collect(std::vector<UIElement>& out) {
    out.clear();
    // Sort a small buffer of canvas pointers (the world's, kept between frames) instead of the
    // shared list, so enabling order is kept for ties and collecting never reorders what other
    // code iterates.
    struct RootCanvases {
        std::vector<const Canvas*> list;
    };
    std::vector<const Canvas*>& roots = World::Current().Get<RootCanvases>().list;
    roots.clear();
    for (const Canvas* canvas : Canvas::GetActiveCanvases()) {
        // Nested canvases are left out because Visit reaches them through their root's tree;
        // listing them here would add their elements twice.
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    }
    // Insertion sort: stable like std::stable_sort, which would allocate a buffer every frame; a
    // frame has a handful of root canvases.
    for (std::size_t i = 1; i < roots.size(); ++i) {
        const Canvas* canvas = roots[i];
        std::size_t at = i;
        // The strict comparison keeps ties in place: sorting orders 2, 0, 2 become 0, 2, 2 with
        // the first 2 still ahead of the second.
        for (; at > 0 && roots[at - 1]->GetSortingOrder() > canvas->GetSortingOrder(); --at)
            roots[at] = roots[at - 1];
        roots[at] = canvas;
    }
    Collector collector(out);
    for (const Canvas* canvas : roots) collector.VisitCanvas(*canvas);
}

// Returns the topmost element that takes the point, plus the selectable to press if it may react.
// Both pointers are null when nothing is hit.
UIHit UILayout::HitTest(const std::vector<UIElement>& elements, Vector2 screenPoint) {
    UIHit hit;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UIElement& element = *it;
        if (element.canvas->GetRenderMode() != CanvasRenderMode::ScreenSpaceOverlay) continue;
        // Such elements let the point through to what lies below. Group alphas multiply, so nested
        // groups of 0.05 and 0.01 give 0.0005, which counts as faded.
        if (!element.raycastTarget || !element.blocksRaycasts || element.groupAlpha <= kInvisibleAlpha)
            continue;
        // Tests only the visible part, so a list row scrolled out of its view cannot be pressed.
        if (!element.VisibleScreenRect().Contains(screenPoint)) continue;
        hit.element = &element;
        // An element that cannot react still ends the search with a null target, so a disabled
        // button shields whatever lies beneath it.
        if (element.handler && element.groupsInteractable && element.handler->IsInteractableInHierarchy()) {
            hit.target = element.handler;
        }
        return hit;
    }
    return hit;
}

}  // namespace Engine
