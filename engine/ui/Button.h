#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

/// A pressable element. A pointer released over the button that it pressed, or `Press()` from
/// code, raises `onClick` while the button is interactable, active and enabled.
///
/// In a scene file, "onClick" lists the calls bound to it:
/// `"onClick": [{"target": {"ref": 3}, "method": "RestartUi"}]` (see docs/assets-ui.md).
class Button final : public Selectable {
    ENGINE_OBJECT(Button, Selectable)

public:
    /// The press handlers: the scene file's calls, then listeners added by code.
    UIEvent<> onClick;

    /// Presses the button from code (the autoplay bot, keyboard shortcuts). Returns whether it
    /// was interactable and so raised `onClick`.
    bool Press();

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnPointerUp(const PointerEventData& event) override;
};

}  // namespace Engine
