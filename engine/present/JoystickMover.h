#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {

class Joystick;

/// Walks its object over the ground plane with a joystick (the scene's first one when none is
/// set) at `speed` units per second and turns it to face where it walks: the presentation test
/// scene's hero, so a person can try the stick and the keys in the window.
class JoystickMover final : public Component {
    ENGINE_OBJECT(JoystickMover, Component)

public:
    void VisitFields(FieldVisitor& visit) override;

protected:
    void Start() override;
    void Update() override;

private:
    Handle<Joystick> joystick;
    float speed = 5.0f;
};

}  // namespace Engine
