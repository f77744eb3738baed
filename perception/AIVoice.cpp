/*
 * Plays a random voice clip when detection events arrive from a component on the same object.
 * Awake picks one event provider, the detection signal or else the perception, and OnDestroy
 * undoes those subscriptions. The handlers all end in Play, which applies a shared cooldown and,
 * given two or more clips, avoids repeating the list's last one.
 */
#include "perception/AIVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Field.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "perception/AIDetectionSignal.h"
#include "perception/AIPerception.h"

namespace Valmora::Ostrel::PerceptionSystem {

AIVoice::~AIVoice() = default;

void AIVoice::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("minRefreshTime", minRefreshTime);
    visit.Field("detectionClips", detectionClips);
    visit.Field("lossClips", lossClips);
    visit.Field("seemedClips", seemedClips);
    Super::VisitFields(visit);
}

int AIVoice::UniqueRandom(int lastIndex, int length) {
    // Needed for the loop to end: with one clip and lastIndex 0 it could never draw a different
    // index. An empty list also gives 0, so the caller must rule it out first.
    if (length < 2) return 0;
    int index = 0;
    do {
        // With two clips and lastIndex 0, only 1 can leave the loop, so the clips alternate.
        index = Engine::Random::Range(0, length);
    } while (index == lastIndex);
    return index;
}

void AIVoice::Awake() {
    audioSource = GetComponent<Engine::AudioSource>();
    aiPerception = GetComponent<AIPerception>();
    aiDetectionSignal = GetComponent<AIDetectionSignal>();
    // Kept as a plain flag because the handle may read empty by OnDestroy, which must not then use
    // the signal's tokens on the perception.
    subscribedToSignal = static_cast<bool>(aiDetectionSignal);
    // The signal, when there is one, knows more than the perception (a fading suspicion), so
    // the perception's events are used only without it.
    if (aiDetectionSignal) {
        detectToken = aiDetectionSignal->OnDetectCompletely.Subscribe([this] { OnDetectCompletely(); });
        lossToken = aiDetectionSignal->OnLostCompletely.Subscribe([this] { OnLostCompletely(); });
        seemedToken = aiDetectionSignal->OnLostSightOf.Subscribe([this] { OnLostSightOf(); });
    } else if (aiPerception) {
        // This path subscribes to nothing that leads to seemedClips, so seemedToken is left alone.
        detectToken = aiPerception->OnSourceDetect.Subscribe(
            [this](AIPerceptionSource* source) { OnSourceDetection(source); });
        lossToken = aiPerception->OnSourceLoss.Subscribe(
            [this](AIPerceptionSource* source) { OnSourceLoss(source); });
    }
}

void AIVoice::OnDestroy() {
    // A component already destroyed (the whole object going) has dropped its subscribers.
    if (subscribedToSignal) {
        if (AIDetectionSignal* signal = aiDetectionSignal.Get()) {
            signal->OnDetectCompletely.Unsubscribe(detectToken);
            signal->OnLostCompletely.Unsubscribe(lossToken);
            signal->OnLostSightOf.Unsubscribe(seemedToken);
        }
    } else if (AIPerception* perception = aiPerception.Get()) {
        perception->OnSourceDetect.Unsubscribe(detectToken);
        perception->OnSourceLoss.Unsubscribe(lossToken);
    }
    detectToken = lossToken = seemedToken = 0;
}

void AIVoice::OnDetectCompletely() {
    Play(detectionClips, detectionIndex);
}
void AIVoice::OnLostCompletely() {
    Play(lossClips, lossIndex);
}
void AIVoice::OnLostSightOf() {
    Play(seemedClips, seemedIndex);
}
void AIVoice::OnSourceDetection(AIPerceptionSource* /*source*/) {
    OnDetectCompletely();
}
void AIVoice::OnSourceLoss(AIPerceptionSource* /*source*/) {
    OnLostCompletely();
}

void AIVoice::Play(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips, int& lastIndex) {
    const float now = Engine::Time::GetTime();
    // With minRefreshTime 3 and the last play at 10, a call at 13 is dropped because the
    // comparison is strict, and one at 13.5 passes. A dropped call does not move the timer, which
    // all three clip lists share.
    if (!(minRefreshTime < now - lastPlayTime)) return;
    lastPlayTime = now;
    // An empty list still restarts the timer: a voice line was due, there was just none to say.
    if (clips.empty()) return;
    const int index = UniqueRandom(lastIndex, static_cast<int>(clips.size()));
    lastIndex = index;
    const std::shared_ptr<Engine::AudioClip>& clip = clips[static_cast<std::size_t>(index)];
    if (Engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

}  // namespace Valmora::Ostrel::PerceptionSystem
