// Tweens of UI widgets, kept apart so the tween core does not depend on the UI layer's headers.
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Tween Tween::AnchorPosY(Handle<RectTransform> target, float endY, float duration) {
    return To([target]() { return target ? target->GetAnchoredPosition().y : 0.0f; },
              [target](float y) {
                  if (RectTransform* rect = target.Get()) {
                      Vector2 position = rect->GetAnchoredPosition();
                      position.y = y;
                      rect->SetAnchoredPosition(position);
                  }
              },
              endY, duration)
        .SetTarget(target);
}

Tween Tween::Fade(Handle<CanvasGroup> target, float endAlpha, float duration) {
    return To([target]() { return target ? target->GetAlpha() : 0.0f; },
              [target](float alpha) {
                  if (CanvasGroup* group = target.Get()) group->SetAlpha(alpha);
              },
              endAlpha, duration)
        .SetTarget(target);
}

}  // namespace Engine
