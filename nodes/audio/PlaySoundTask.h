#pragma once

#include <memory>

#include "nodes/audio/PointSoundTask.h"

namespace Valmora::Ostrel::Nodes {

/// Plays `audioClip` as a free-standing sound at the value of `position`, or without that key at
/// the position of the `transform` object, at the volume of `volume` (full volume without the
/// key). Succeeds without a clip, playing nothing.
class PlaySoundTask final : public PointSoundTask {
    ENGINE_OBJECT(PlaySoundTask, PointSoundTask)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Action(Engine::AudioSource& audioSource) override;

private:
    std::shared_ptr<Engine::AudioClip> audioClip;
};

}  // namespace Valmora::Ostrel::Nodes
