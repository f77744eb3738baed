#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Valmora::Ostrel::PerceptionSystem {

class AIDetectionSignal;
class AIPerception;
class AIPerceptionSource;

/// Plays a voice clip when its agent detects a target, loses it, or lets a half-raised
/// suspicion fade, at most once per `minRefreshTime` seconds of game time.
///
/// Needs an `AIPerception` and an `AudioSource` on its object. With an `AIDetectionSignal` on the
/// object the clips follow the signal (full → `detectionClips`, empty → `lossClips`, fading
/// before full → `seemedClips`); without one they follow the perception's detect and loss
/// events. Clips play once over whatever the source plays; a list picks a random clip that
/// differs from its previous one when it has two or more. Nothing plays during the first
/// `minRefreshTime` seconds of the game.
class AIVoice final : public Engine::Component {
    ENGINE_OBJECT(AIVoice, Engine::Component)

public:
    AIVoice() = default;
    ~AIVoice() override;

    /// The least time in seconds between two clips (default 3).
    float minRefreshTime = 3.0f;
    std::vector<std::shared_ptr<Engine::AudioClip>> detectionClips;
    std::vector<std::shared_ptr<Engine::AudioClip>> lossClips;
    std::vector<std::shared_ptr<Engine::AudioClip>> seemedClips;

    /// A clip index in [0, length) other than `lastIndex`; 0 when `length` is below 2.
    [[nodiscard]] static int UniqueRandom(int lastIndex, int length);

    /// The three players, one per list.
    void OnDetectCompletely();
    void OnLostCompletely();
    void OnLostSightOf();
    /// Adapters for the perception's events; the source is not used.
    void OnSourceDetection(AIPerceptionSource* source);
    void OnSourceLoss(AIPerceptionSource* source);

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips, int& lastIndex);

    // Components of this object, found at creation; any of them may be destroyed before this one.
    Engine::Handle<Engine::AudioSource> audioSource;
    Engine::Handle<AIPerception> aiPerception;
    Engine::Handle<AIDetectionSignal> aiDetectionSignal;
    float lastPlayTime = 0.0f;
    int detectionIndex = 0;
    int lossIndex = 0;
    int seemedIndex = 0;
    Engine::EventToken detectToken = 0;
    Engine::EventToken lossToken = 0;
    Engine::EventToken seemedToken = 0;
    bool subscribedToSignal = false;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
