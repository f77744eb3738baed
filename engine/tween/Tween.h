#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Transform;
class RectTransform;
class CanvasGroup;

namespace Detail {
struct TweenState;
}

/// What a tween does at the end of each loop but the last.
enum class LoopType : std::uint8_t {
    Restart,  ///< jump back to the start value and run again
    Yoyo,     ///< run back to the start value, then forward again, and so on
};

/// A value animated over time towards an end value, and the handle that steers it.
///
/// The engine advances every tween once per frame, after all `Update` calls, by the scaled frame
/// time (or the unscaled one with `SetUpdate(true)`); tweens run in the order they were made. A
/// tween made during `Update` first moves in the same frame; one made inside a tween callback
/// first moves in the next frame. The start value is read when the tween starts (after its
/// delay), so a tween made now moves from wherever the value stands then.
///
/// Each frame a tween writes its value, then calls `OnUpdate`; at the end of a loop it calls
/// `OnStepComplete`, and after its last loop (with the exact end value written) `OnComplete`, and
/// then it is gone. A tween whose target was destroyed stops silently: no further writes, no
/// callbacks. A tween without a target belongs to the scene that was active when it was made and
/// ends, silently, when that scene is unloaded.
///
/// `Tween` is a small handle: copy it freely; once the tween ended, every call on it does
/// nothing and `IsActive` reads false. The setters return the handle, so they chain:
/// `Tween::MoveY(transform, 1.5f, 0.8f).SetLoops(-1, LoopType::Yoyo)`.
class Tween final {
public:
    /// An empty handle: every call on it does nothing.
    Tween() = default;

    // ---- makers (a duration of 0 lands on the end value at the first update)

    /// Tweens the value read by `getter` to `endValue` through `setter`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                    const Vector3& endValue, float duration);
    /// A float from `from` to `to` handed to `onValue` on every update.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    /// An integer from `from` to `to` (the eased value rounded to the nearest integer) handed to
    /// `onValue` on every update.
    static Tween Int(int from, int to, float duration, std::function<void(int)> onValue);
    /// Calls `callback` once after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> callback);

    /// Moves a transform's world position.
    static Tween Move(Handle<Transform> target, const Vector3& endValue, float duration);
    /// Moves a transform's world height, leaving x and z to others.
    static Tween MoveY(Handle<Transform> target, float endY, float duration);
    /// Moves a transform to `endValue` in `numJumps` hops (at least 1), each rising `jumpPower` above
    /// the line from start to end; the ease shapes the whole move, so an out-bounce ease makes the
    /// landing bounce.
    static Tween Jump(Handle<Transform> target, const Vector3& endValue, float jumpPower, int numJumps,
                      float duration);
    /// Moves a UI rectangle's anchored vertical position.
    static Tween AnchorPosY(Handle<RectTransform> target, float endY, float duration);
    /// Fades a canvas group's opacity.
    static Tween Fade(Handle<CanvasGroup> target, float endAlpha, float duration);

    // ---- settings (take effect from the next update; a delay only before the tween started)

    Tween SetEase(Ease ease) const;
    /// `overshoot`: how far a back ease overshoots, or the number of flashes of a flash ease.
    Tween SetEase(Ease ease, float overshoot) const;
    /// Amplitude and period of an elastic ease.
    Tween SetEase(Ease ease, float amplitude, float period) const;
    /// Seconds before the tween starts.
    Tween SetDelay(float seconds) const;
    /// Runs `loops` times in all; -1 loops forever. Values below 1 other than -1 count as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Stops the tween silently once `target` is destroyed (the makers above set it themselves).
    Tween SetTarget(Handle<SceneObject> target) const;
    /// With true, advances by the unscaled frame time (a paused game clock does not hold it).
    Tween SetUpdate(bool ignoreTimeScale) const;
    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnStepComplete(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

    // ---- control

    /// Ends the tween now. With `complete`, first writes the end value and calls `OnComplete`.
    void Kill(bool complete = false) const;
    /// Same as `Kill(true)`.
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;
    /// Whether the tween exists: not yet finished, killed or stopped by its target's destruction.
    [[nodiscard]] bool IsActive() const;
    /// Active, not paused and past its delay.
    [[nodiscard]] bool IsPlaying() const;
    /// Seconds into the current loop.
    [[nodiscard]] float Elapsed() const;
    [[nodiscard]] int CompletedLoops() const;

    // ---- every tween

    /// Ends every tween (see `Kill`); returns how many there were.
    static int KillAll(bool complete = false);
    /// Ends every tween whose target is `target`; returns how many.
    static int KillTweensOf(const SceneObject& target, bool complete = false);
    /// Tweens that exist now (made and not ended).
    [[nodiscard]] static int ActiveCount();

private:
    explicit Tween(const std::shared_ptr<Detail::TweenState>& made);
    static Tween Make(std::shared_ptr<Detail::TweenState> made);

    std::weak_ptr<Detail::TweenState> state;
};

}  // namespace Engine
