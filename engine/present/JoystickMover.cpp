/*
 * Walks an object by a joystick's two axes, horizontal along x and vertical along z, and turns it
 * to match. Start settles which stick to read, and Update does nothing while that handle yields
 * none.
 */
#include "engine/present/JoystickMover.h"

#include <cmath>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"

namespace Engine {

void JoystickMover::Start() {
    if (!joystick.IsEmpty()) return;
    std::vector<Joystick*> found;
    GetGameObject().GetScene().FindObjectsOfType(found);
    if (!found.empty()) joystick = found.front();
}

void JoystickMover::Update() {
    const Joystick* stick = joystick.Get();
    if (!stick) return;
    const float h = stick->Horizontal();
    const float v = stick->Vertical();
    // A centred stick must return here: atan2(0, 0) is 0 and would snap the facing back to yaw 0.
    if (h == 0.0f && v == 0.0f) return;
    const float dt = Time::GetDeltaTime();
    GetTransform().Translate(Vector3{h, 0.0f, v} * (speed * dt), false);
    // The angle is measured from +z towards +x: h = 1, v = 0 gives 90 degrees.
    GetTransform().SetRotation(Quaternion::Euler(0.0f, std::atan2(h, v) * Mathf::kRad2Deg, 0.0f));
}

void JoystickMover::VisitFields(FieldVisitor& visit) {
    visit.Field("joystick", joystick);
    visit.Field("speed", speed);
    Super::VisitFields(visit);
}

}  // namespace Engine
