#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

/// Tells the player, wherever the hero stands, that the level's exit has opened: `banner` (a
/// line under the top bar) shows for `bannerSeconds`, and the `OffscreenMarker` on the level's
/// door is switched on, so an arrow at the edge of the view points the way whenever the door is
/// out of sight. The door's own sound plays from the level manager.
class DoorNotice final : public Engine::Component {
    ENGINE_OBJECT(DoorNotice, Engine::Component)

public:
    /// The door's opening has been announced.
    [[nodiscard]] bool HasAnnounced() const { return announced; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Handle<Engine::GameObject> banner;
    float bannerSeconds = 3.0f;

    bool announced = false;  // run-time
    float hideAt = 0.0f;
};
