#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/PointSoundTask.h"

namespace Valmora::Ostrel::Nodes {

/// Plays a clip of `audioClips` picked at random by weight (see `WeightedPick`): as a
/// free-standing sound at the value of `position` when that key is set, otherwise once over the
/// audio source, whose volume is first set to `volume` when that key is set. An empty list, or a
/// picked element without a clip, plays nothing and still succeeds.
class PlayRandomSoundTask final : public PointSoundTask {
    ENGINE_OBJECT(PlayRandomSoundTask, PointSoundTask)

public:
    /// One candidate clip and its weight (0 to 1 in the editor).
    struct ClipElement {
        std::shared_ptr<Engine::AudioClip> audioClip;
        float weight = 0.0f;

        void VisitFields(Engine::FieldVisitor& visit);
    };

    [[nodiscard]] std::vector<ClipElement>& GetAudioClips() { return audioClips; }
    /// Draws once: the picked clip, or null.
    [[nodiscard]] std::shared_ptr<Engine::AudioClip> PickClip() const;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Action(Engine::AudioSource& audioSource) override;

private:
    std::vector<ClipElement> audioClips;
};

}  // namespace Valmora::Ostrel::Nodes
