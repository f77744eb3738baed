/*
 * Gives the sound tasks their shared ways to play a clip. The two free-standing ways meet in one
 * call that passes the volume along with the sound, while playing over a source changes the source
 * itself.
 */
#include "nodes/audio/PointSoundTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

void PointSoundTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("position", position);
    visit.Field("volume", volume);
    Super::VisitFields(visit);
}

void PointSoundTask::PlayAtPoint(const std::shared_ptr<Engine::AudioClip>& clip,
                                 const Engine::Vector3& point) const {
    Engine::AudioSource::PlayClipAtPoint(clip, point, Volume());
}

void PointSoundTask::PlayAtPosition(const std::shared_ptr<Engine::AudioClip>& clip) const {
    // Dereferences the key unchecked, so callers test `HasPosition()` first.
    PlayAtPoint(clip, position->GetValue());
}

void PointSoundTask::PlayOver(Engine::AudioSource& audioSource,
                              const std::shared_ptr<Engine::AudioClip>& clip) const {
    // The volume stays on the source after the clip; nothing here puts the old one back.
    if (volume) audioSource.SetVolume(volume->GetValue());
    audioSource.PlayOneShot(clip);
}

}  // namespace Valmora::Ostrel::Nodes
