#pragma once

#include <memory>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

namespace Valmora::Ostrel::Nodes {

/// The base of the tasks that act on an audio source: the source on the object of `transform`,
/// looked up on entry, is handed to `Action`. Without a source the task fails.
///
/// When `transform` is not set, the source found by an earlier run is used again, so a tree can
/// point the task at an object once and clear the key.
class BaseAudioTask : public TaskNode {
    ENGINE_OBJECT(BaseAudioTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() final;

    /// Does the task's work on `audioSource`.
    virtual void Action(Engine::AudioSource& audioSource) = 0;

    /// The world position of the object of `transform`; the origin when there is none.
    [[nodiscard]] Engine::Vector3 KeyPosition() const;

private:
    std::shared_ptr<TransformKey> transform;
    Engine::Handle<Engine::AudioSource> audioSource;  // run-time only
};

}  // namespace Valmora::Ostrel::Nodes
