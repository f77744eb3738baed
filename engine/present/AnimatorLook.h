#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {

class Animator;
class GameObject;
class ShapeRenderer;

/// Makes an animator's state visible in the top-down view, where there are no animated meshes:
/// while layer `layer` of `animator` plays `state` (any state when `state` is empty) with a
/// weight of at least one half, the shape on this object is filled with `color`; otherwise it
/// shows the fill it had at start. An open door, a dead enemy (its death layer weighted in) and a
/// muzzle flash (a transparent disc lit while the shooting state plays) are made of this. Objects
/// in `hide` are switched off while the look shows and on again when it ends: a corpse drops its
/// health bar.
class AnimatorLook final : public Component {
    ENGINE_OBJECT(AnimatorLook, Component)

public:
    void VisitFields(FieldVisitor& visit) override;

    /// Whether the look is showing now (as of the last frame update).
    [[nodiscard]] bool IsShowing() const { return showing; }

protected:
    void Start() override;
    void Update() override;

private:
    Handle<Animator> animator;  ///< none: the animator of this object or its nearest ancestor
    int layer = 0;
    std::string state;
    Color color{0.3f, 0.3f, 0.3f, 1.0f};
    std::vector<Handle<GameObject>> hide;

    Handle<ShapeRenderer> shape;  // run-time
    Color restColor;
    int stateHash = 0;
    bool showing = false;
};

}  // namespace Engine
