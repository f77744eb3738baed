#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/audio/AudioClip.h"

namespace Valmora::Ostrel::Nodes {

/// Plays `clip` as a free-standing sound at the value of `position`, or at the world origin
/// without that key. Fails without a clip.
///
/// Superseded by the play-sound task; kept so that older trees still load, and hidden from the
/// creation menu.
class [[deprecated("Use Play Sound task instead")]] PlayClipAtPointTask final : public TaskNode {
    ENGINE_OBJECT(PlayClipAtPointTask, TaskNode)

public:
    /// "Play Clip At Point: " and the clip's name ("null" without one), then the position key.
    [[nodiscard]] std::string GetDescription() const override;
    void VisitFields(Engine::FieldVisitor & visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<Engine::AudioClip> clip;
    std::shared_ptr<Vector3Key> position;  // may be a local constant
};

}  // namespace Valmora::Ostrel::Nodes
