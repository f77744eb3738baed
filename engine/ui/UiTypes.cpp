/*
 * Registers the UI classes with the type registry and gives `Button` a `Press` message that can be
 * sent by name. The message handler ignores its value argument and the result of the call. It
 * casts its target to `Button` without checking, so the message belongs on `Button`'s own type and
 * must not be added to a wider one.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LandscapeLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void RegisterUiTypes() {
    // Each class is listed here by hand, so a new UI class needs its own line to be registered by
    // this function.
    TypeRegistry::Register<RectTransform>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<Graphic>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Sprite>();
    TypeRegistry::Register<Selectable>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<Slider>();
    TypeRegistry::Register<Joystick>();
    TypeRegistry::Register<ScrollRect>();
    TypeRegistry::Register<LandscapeLayout>();

    // Adding a message again replaces it, so this stays safe to call twice.
    Button::StaticType().AddMessage(
        "Press", [](Object& target, const Value*) { (void)static_cast<Button&>(target).Press(); });
}

}  // namespace Engine
