#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// An audio task that can play a clip as a free-standing sound: at the value of `position` when
/// that key is set, at the volume of `volume` when that key is set (else full volume).
class PointSoundTask : public BaseAudioTask {
    ENGINE_OBJECT(PointSoundTask, BaseAudioTask)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasPosition() const { return position != nullptr; }
    /// The `volume` key's value, or full volume without the key.
    [[nodiscard]] float Volume() const { return volume ? volume->GetValue() : 1.0f; }
    /// Plays `clip` on no source at `point`, at `Volume()`.
    void PlayAtPoint(const std::shared_ptr<Engine::AudioClip>& clip, const Engine::Vector3& point) const;
    /// Plays `clip` at the value of `position`, which must be set.
    void PlayAtPosition(const std::shared_ptr<Engine::AudioClip>& clip) const;
    /// Plays `clip` once over `audioSource`, after setting the source's volume when `volume` is set.
    void PlayOver(Engine::AudioSource& audioSource, const std::shared_ptr<Engine::AudioClip>& clip) const;

private:
    std::shared_ptr<Vector3Key> position;  // may be a local constant
    std::shared_ptr<FloatKey> volume;      // may be a local constant
};

}  // namespace Valmora::Ostrel::Nodes
