#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/gameplay/VolumeSettings.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

/// A settings slider for one volume (`channel`): it shows the stored percentage when it appears
/// and stores and applies every change the player drags, with the figure in `valueText`. The same
/// component serves the main menu's settings panel and the level's pause panel.
class VolumeSlider final : public Engine::Component {
    ENGINE_OBJECT(VolumeSlider, Engine::Component)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int percent);

    VolumeChannel channel = VolumeChannel::Music;
    Engine::Handle<Engine::Slider> slider;
    Engine::Handle<Engine::Text> valueText;

    Engine::EventToken changedToken = 0;  // run-time
};
