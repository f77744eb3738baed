#pragma once

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

/// The settings panel's music switch: reads "On" or "Off" (and takes the matching colour) after
/// whether the music plays, whichever control switched it last, this one or the top bar's music
/// button. The press itself is the scene's: both buttons call the menu's `MusicControlle`, which
/// keeps the stored switch and the top bar's icon in step.
class MusicSwitch final : public Engine::Component {
    ENGINE_OBJECT(MusicSwitch, Engine::Component)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void LateUpdate() override;

private:
    Engine::Handle<Engine::Text> label;
    Engine::Handle<Engine::Image> background;
    Engine::Color onColor{0.24f, 0.62f, 0.36f, 1.0f};
    Engine::Color offColor{0.36f, 0.38f, 0.45f, 1.0f};

    int shown = -1;  // run-time: 1 on, 0 off, -1 not yet shown
};
