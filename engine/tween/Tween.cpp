/*
 * Runs the tweens: a maker fills a shared state, queues it with the world's tween system and
 * returns a handle that only observes it. After each frame's updates the system takes in the
 * queued states, steps them in order of creation and then drops the dead ones. Handles, callbacks
 * and scene unloading all end a tween by setting its `killed` flag; the state leaves its list
 * later, so a running pass is not disturbed. Setters write straight into the shared state, and do
 * nothing once it has been freed.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace Detail {

// Everything one tween needs: what it animates, its settings, its callbacks and its progress. The
// system's lists own it, while handles hold weak pointers, so it is freed soon after it is dropped
// from them.
struct TweenState {
    enum class Kind : std::uint8_t { Float, Vector, Jump, Call };

    Kind kind = Kind::Float;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(const Vector3&)> setVector;
    bool startGiven = false;  // Float/Int makers: the start is fixed, not read
    float startFloat = 0.0f;
    float endFloat = 0.0f;
    Vector3 startVector;
    Vector3 endVector;
    float jumpPower = 0.0f;
    int numJumps = 1;

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    EaseParameters easeParameters;
    // -1 repeats without end; otherwise `SetLoops` keeps this at 1 or more.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    Handle<SceneObject> target;
    const Scene* scene = nullptr;  // free tweens end with this scene

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;

    // The part of the delay still to wait; `elapsed` starts to grow only when this is used up.
    float delayLeft = 0.0f;
    float elapsed = 0.0f;
    int completedLoops = 0;
    // Set once, just before the start value is read, and never cleared, so the start is captured a
    // single time.
    bool started = false;
    bool paused = false;
    // Final once set: stepping, callbacks and list walks all skip the tween from then on.
    bool killed = false;
};

}  // namespace Detail

namespace {

using Detail::TweenState;

// An empty handle means the tween is not tied to an object, so only a target that was set and then
// destroyed counts as gone.
bool TargetGone(const TweenState& s) {
    return !s.target.IsEmpty() && s.target.IsDestroyed();
}

// Reads the value the tween moves away from. Without a getter, the start stays as it is: zero, or
// the value given by the `Float` and `Int` makers.
void CaptureStart(TweenState& s) {
    switch (s.kind) {
        case TweenState::Kind::Float:
            if (!s.startGiven && s.getFloat) s.startFloat = s.getFloat();
            break;
        case TweenState::Kind::Vector:
        case TweenState::Kind::Jump:
            if (s.getVector) s.startVector = s.getVector();
            break;
        case TweenState::Kind::Call:
            break;
    }
}

// Writes the value at eased progress `p` (0 = start, 1 = end; may leave [0, 1] for back and
// elastic eases).
void Write(TweenState& s, float p) {
    switch (s.kind) {
        case TweenState::Kind::Float:
            if (s.setFloat) s.setFloat(Mathf::LerpUnclamped(s.startFloat, s.endFloat, p));
            break;
        case TweenState::Kind::Vector:
            if (s.setVector) s.setVector(Vector3::LerpUnclamped(s.startVector, s.endVector, p));
            break;
        case TweenState::Kind::Jump: {
            if (!s.setVector) break;
            Vector3 at = Vector3::LerpUnclamped(s.startVector, s.endVector, p);
            // The arc is left out at and beyond the ends, so an overshooting ease follows the
            // straight line there.
            if (p > 0.0f && p < 1.0f) {
                // One parabola per hop, peaking at `jumpPower` half-way through it.
                const float hops = p * static_cast<float>(s.numJumps);
                // The fraction within the current hop. With 2 jumps, p = 0.25 gives 0.5 and the
                // full `jumpPower`, since 4 * 0.5 * 0.5 = 1; p = 0.5 gives 0, back on the line
                // between hops.
                const float local = hops - std::floor(hops);
                at.y += s.jumpPower * 4.0f * local * (1.0f - local);
            }
            s.setVector(at);
            break;
        }
        case TweenState::Kind::Call:
            break;
    }
}

// The exact value the tween ends on: the start after an odd number of back-and-forth runs.
void WriteEnd(TweenState& s) {
    // With Yoyo, 2 finished loops give (2 - 1) % 2 = 1, so the tween rests on its start; 1 or 3
    // loops leave it on the end.
    const bool endsBack =
        s.loopType == LoopType::Yoyo && s.completedLoops > 0 && (s.completedLoops - 1) % 2 == 1;
    if (s.kind == TweenState::Kind::Float && s.setFloat) {
        s.setFloat(endsBack ? s.startFloat : s.endFloat);
    } else if ((s.kind == TweenState::Kind::Vector || s.kind == TweenState::Kind::Jump) && s.setVector) {
        s.setVector(endsBack ? s.startVector : s.endVector);
    }
}

// Calls a callback unless the tween was killed meanwhile; false when it is (now) dead.
bool Call(TweenState& s, const std::function<void()>& callback) {
    if (s.killed) return false;
    if (callback) callback();
    // Read again because the callback may have killed its own tween through a handle.
    return !s.killed;
}

// The normal end of a tween. `killed` is set last, so the handle still reads as active inside
// `onComplete`; a callback that kills the tween stops the ones after it.
void Finish(TweenState& s) {
    WriteEnd(s);
    if (!Call(s, s.onUpdate)) return;
    if (!Call(s, s.onStepComplete)) return;
    if (!Call(s, s.onComplete)) return;
    s.killed = true;
}

// Advances one tween by one frame. The pause test comes first, so a paused tween holds its delay
// as well as its progress.
void Step(TweenState& s, float scaledDelta, float unscaledDelta) {
    if (s.killed || s.paused) return;
    if (TargetGone(s)) {
        s.killed = true;
        return;
    }
    float left = s.ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (s.delayLeft > 0.0f) {
        s.delayLeft -= left;
        if (s.delayLeft > 0.0f) return;
        // Time beyond the delay goes into the first loop: a delay of 0.25 s and a frame of 0.5 s
        // leave 0.25 s to run.
        left = -s.delayLeft;
        s.delayLeft = 0.0f;
    }
    if (!s.started) {
        s.started = true;
        // The start is read before `onStart` runs, so a callback that changes the value does not
        // shift the start.
        CaptureStart(s);
        if (!Call(s, s.onStart)) return;
    }
    // A zero duration finishes in one go whatever the loop count. It must not reach the loop
    // below, where subtracting zero would never bring `elapsed` under the duration.
    if (s.duration <= 0.0f) {
        s.completedLoops = 1;
        Finish(s);
        return;
    }
    s.elapsed += left;
    int laps = 0;
    // One frame may finish several loops: with a duration of 0.5 s and 1.25 s elapsed, two loops
    // end and 0.25 s carries over into the third.
    while (s.elapsed >= s.duration) {
        ++s.completedLoops;
        // A negative count never gets here, so an endless tween runs until it is killed. Comparing
        // with >= also ends a tween whose count was lowered below the loops already done.
        if (s.loops >= 0 && s.completedLoops >= s.loops) {
            Finish(s);
            return;
        }
        s.elapsed -= s.duration;
        if (!Call(s, s.onStepComplete)) return;
        // A huge frame over a tiny looping tween: skip ahead instead of calling back forever.
        if (++laps >= 64) s.elapsed = std::fmod(s.elapsed, s.duration);
    }
    const float t = s.elapsed / s.duration;
    // Odd loops of a Yoyo tween play the same curve in reverse: a quarter of the way back, the
    // ease is evaluated at 0.75.
    const bool backward = s.loopType == LoopType::Yoyo && s.completedLoops % 2 == 1;
    Write(s, EvaluateEase(s.ease, backward ? 1.0f - t : t, s.easeParameters));
    Call(s, s.onUpdate);
}

/// Advances the tweens after every component's `Update`.
class TweenSystem final : public EngineSystem {
public:
    // The current world's; it joins the world's frame loop with its first tween.
    static TweenSystem& Get() { return World::Current().Get<TweenSystem>(); }

    [[nodiscard]] int Order() const override { return 200; }
    [[nodiscard]] const char* DisplayName() const override { return "tweens"; }

    // Queues a tween, registering with the engine and with scene unloading only on the first call,
    // as `added` records. New tweens go to `pending` because `active` may be in the middle of a
    // pass.
    void Add(std::shared_ptr<TweenState> s) {
        if (!added) {
            EngineSystems::Add(this);
            SceneManager::SceneUnloaded().Subscribe([this](const Scene& scene) { EndScene(scene); });
            added = true;
        }
        pending.push_back(std::move(s));
    }

    void AfterUpdate(float deltaTime) override {
        if (!pending.empty()) {
            // Appending after the older tweens keeps `active` in order of creation.
            active.insert(active.end(), std::make_move_iterator(pending.begin()),
                          std::make_move_iterator(pending.end()));
            pending.clear();
        }
        const float unscaled = Time::GetUnscaledDeltaTime();
        // By index over the tweens present at the start: those made in callbacks wait in
        // `pending` for the next frame.
        const std::size_t count = active.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<TweenState> s = active[i];  // keeps it alive through its callbacks
            Step(*s, deltaTime, unscaled);
        }
        // Dead tweens are dropped only after the pass, so the indices above stay valid while
        // callbacks kill other tweens.
        active.erase(std::remove_if(active.begin(), active.end(), [](const auto& s) { return s->killed; }),
                     active.end());
    }

    // Calls `fn` on each tween not yet killed and counts those for which it returns true. `fn` may
    // run callbacks that add to `pending`, so the walk uses indices, reads the size afresh and
    // holds its own pointer to the state.
    template <class Fn>
    int ForEachLive(Fn&& fn) {
        int count = 0;
        for (auto* list : {&active, &pending}) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::shared_ptr<TweenState> s = (*list)[i];
                if (!s->killed && fn(*s)) ++count;
            }
        }
        // `active` may be mid-iteration in `AfterUpdate`, which drops its dead itself.
        pending.erase(std::remove_if(pending.begin(), pending.end(), [](const auto& s) { return s->killed; }),
                      pending.end());
        return count;
    }

    // Ends the tweens tied to the unloaded scene, with no end value written and no callback. This
    // includes tweens with a target, since `SetTarget` stores the target's scene.
    void EndScene(const Scene& scene) {
        ForEachLive([&](TweenState& s) {
            if (s.scene != &scene) return false;
            s.killed = true;
            return true;
        });
    }

    // Only `AfterUpdate` adds to or removes from this list; other code merely marks its tweens as
    // killed.
    std::vector<std::shared_ptr<TweenState>> active;
    std::vector<std::shared_ptr<TweenState>> pending;
    bool added = false;
};

// Finds the scene through the game object, or through the one a component sits on. A null object
// fails both casts and gives null.
const Scene* SceneOf(const SceneObject* object) {
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) return &gameObject->GetScene();
    if (const auto* component = dynamic_cast<const Component*>(object))
        return &component->GetGameObject().GetScene();
    return nullptr;
}

// Ends a tween early. Without `complete` the value stays where the last step left it. With it, the
// end value is written and only `onComplete` runs, unless the target is gone; then nothing is
// written or called.
void KillState(TweenState& s, bool complete) {
    if (s.killed) return;
    if (complete && !TargetGone(s)) {
        if (!s.started) {
            s.started = true;
            CaptureStart(s);
        }
        if (s.completedLoops == 0) s.completedLoops = 1;
        // Completing ends on the end value whatever loop it is in.
        const LoopType type = s.loopType;
        // `WriteEnd` would pick the start for a Yoyo tween with 2 finished loops, so the type is
        // switched for the write and then put back.
        s.loopType = LoopType::Restart;
        WriteEnd(s);
        s.loopType = type;
        Call(s, s.onComplete);
    }
    s.killed = true;
}

// A negative duration counts as 0. With no active scene the pointer stays null, and the tween is
// then not ended by an unload unless `SetTarget` gives it a scene.
std::shared_ptr<TweenState> NewState(TweenState::Kind kind, float duration) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->duration = std::max(0.0f, duration);
    s->scene = SceneManager::HasActiveScene() ? &SceneManager::GetActiveScene() : nullptr;
    return s;
}

}  // namespace

// ---- makers -----------------------------------------------------------------------------------

Tween::Tween(const std::shared_ptr<Detail::TweenState>& made) : state(made) {}

// The handle is made first, because the move hands the owning pointer to the system and leaves
// `made` empty.
Tween Tween::Make(std::shared_ptr<Detail::TweenState> made) {
    Tween handle(made);
    TweenSystem::Get().Add(std::move(made));
    return handle;
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
    auto s = NewState(TweenState::Kind::Float, duration);
    s->getFloat = std::move(getter);
    s->setFloat = std::move(setter);
    s->endFloat = endValue;
    return Make(std::move(s));
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                const Vector3& endValue, float duration) {
    auto s = NewState(TweenState::Kind::Vector, duration);
    s->getVector = std::move(getter);
    s->setVector = std::move(setter);
    s->endVector = endValue;
    return Make(std::move(s));
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    auto s = NewState(TweenState::Kind::Float, duration);
    s->startGiven = true;
    s->startFloat = from;
    s->endFloat = to;
    s->setFloat = std::move(onValue);
    return Make(std::move(s));
}

Tween Tween::Int(int from, int to, float duration, std::function<void(int)> onValue) {
    auto s = NewState(TweenState::Kind::Float, duration);
    s->startGiven = true;
    s->startFloat = static_cast<float>(from);
    s->endFloat = static_cast<float>(to);
    // An integer tween is a float tween whose setter rounds, with halves going away from zero: 2.5
    // becomes 3.
    s->setFloat = [onValue = std::move(onValue)](float value) {
        if (onValue) onValue(static_cast<int>(std::lround(value)));
    };
    return Make(std::move(s));
}

// A tween of zero duration that animates nothing: once the delay is over, the first step finishes
// it and calls `onComplete`. The callback is stored there, so calling `OnComplete` on the handle
// replaces it, and `Kill(true)` runs it early.
Tween Tween::DelayedCall(float delay, std::function<void()> callback) {
    auto s = NewState(TweenState::Kind::Call, 0.0f);
    s->delay = std::max(0.0f, delay);
    s->delayLeft = s->delay;
    s->onComplete = std::move(callback);
    return Make(std::move(s));
}

// The lambdas look the transform up on each call, because a callback such as `onStart` may destroy
// it after the step has checked the target.
Tween Tween::Move(Handle<Transform> target, const Vector3& endValue, float duration) {
    return To([target]() { return target ? target->GetPosition() : Vector3::Zero(); },
              [target](const Vector3& value) {
                  if (Transform* t = target.Get()) t->SetPosition(value);
              },
              endValue, duration)
        .SetTarget(target);
}

Tween Tween::MoveY(Handle<Transform> target, float endY, float duration) {
    return To([target]() { return target ? target->GetPosition().y : 0.0f; },
              [target](float y) {
                  if (Transform* t = target.Get()) {
                      // The position is read anew for each write, so changes made to x and z
                      // meanwhile are kept.
                      Vector3 position = t->GetPosition();
                      position.y = y;
                      t->SetPosition(position);
                  }
              },
              endY, duration)
        .SetTarget(target);
}

Tween Tween::Jump(Handle<Transform> target, const Vector3& endValue, float jumpPower, int numJumps,
                  float duration) {
    auto s = NewState(TweenState::Kind::Jump, duration);
    s->getVector = [target]() { return target ? target->GetPosition() : Vector3::Zero(); };
    s->setVector = [target](const Vector3& value) {
        if (Transform* t = target.Get()) t->SetPosition(value);
    };
    s->endVector = endValue;
    s->jumpPower = jumpPower;
    // With 0 jumps the hop fraction would stay 0 and the arc would vanish.
    s->numJumps = std::max(1, numJumps);
    return Make(std::move(s)).SetTarget(target);
}

// ---- settings ---------------------------------------------------------------------------------

Tween Tween::SetEase(Ease ease) const {
    if (auto s = state.lock()) s->ease = ease;
    return *this;
}

// One number serves two families, so both fields are set: 2.6 is kept as the overshoot and also
// gives 3 flashes.
Tween Tween::SetEase(Ease ease, float overshoot) const {
    if (auto s = state.lock()) {
        s->ease = ease;
        s->easeParameters.overshoot = overshoot;
        s->easeParameters.flashes = std::max(1, static_cast<int>(std::lround(overshoot)));
    }
    return *this;
}

Tween Tween::SetEase(Ease ease, float amplitude, float period) const {
    if (auto s = state.lock()) {
        s->ease = ease;
        s->easeParameters.amplitude = amplitude;
        s->easeParameters.period = period;
    }
    return *this;
}

// Restarts the wait in full: calling it with 2 when 1 s of the delay has passed waits 2 s more.
Tween Tween::SetDelay(float seconds) const {
    if (auto s = state.lock(); s && !s->started) {
        s->delay = std::max(0.0f, seconds);
        s->delayLeft = s->delay;
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto s = state.lock()) {
        s->loops = loops == -1 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

// The target's scene replaces the one active at creation. If it cannot be found, the earlier scene
// stays.
Tween Tween::SetTarget(Handle<SceneObject> target) const {
    if (auto s = state.lock()) {
        if (const Scene* scene = SceneOf(target.Get())) s->scene = scene;
        s->target = std::move(target);
    }
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
    if (auto s = state.lock()) s->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

// Each callback setter replaces the callback set before. This one has no effect once the tween has
// started.
Tween Tween::OnStart(std::function<void()> callback) const {
    if (auto s = state.lock()) s->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (auto s = state.lock()) s->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) const {
    if (auto s = state.lock()) s->onStepComplete = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (auto s = state.lock()) s->onComplete = std::move(callback);
    return *this;
}

// ---- control ----------------------------------------------------------------------------------

void Tween::Kill(bool complete) const {
    if (auto s = state.lock()) KillState(*s, complete);
}

void Tween::Pause() const {
    if (auto s = state.lock()) s->paused = true;
}

void Tween::Play() const {
    if (auto s = state.lock()) s->paused = false;
}

// The target is checked here as well, since a step marks the tween killed only on its next turn,
// and not while it is paused.
bool Tween::IsActive() const {
    const auto s = state.lock();
    return s && !s->killed && !TargetGone(*s);
}

// False during the delay, and for a new tween until its first step.
bool Tween::IsPlaying() const {
    const auto s = state.lock();
    return s && !s->killed && !TargetGone(*s) && !s->paused && s->started;
}

float Tween::Elapsed() const {
    const auto s = state.lock();
    return s ? s->elapsed : 0.0f;
}

int Tween::CompletedLoops() const {
    const auto s = state.lock();
    return s ? s->completedLoops : 0;
}

// Includes paused and delayed tweens. With `complete`, their `onComplete` callbacks run during
// this call.
int Tween::KillAll(bool complete) {
    return TweenSystem::Get().ForEachLive([&](TweenState& s) {
        KillState(s, complete);
        return true;
    });
}

// Compares the exact object, so passing a game object does not match tweens whose target is one of
// its components.
int Tween::KillTweensOf(const SceneObject& target, bool complete) {
    return TweenSystem::Get().ForEachLive([&](TweenState& s) {
        if (s.target.Get() != &target) return false;
        KillState(s, complete);
        return true;
    });
}

int Tween::ActiveCount() {
    return TweenSystem::Get().ForEachLive([](TweenState& s) { return !TargetGone(s); });
}

}  // namespace Engine
