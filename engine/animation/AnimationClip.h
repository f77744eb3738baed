#pragma once

#include "engine/core/Object.h"

namespace Engine {

/// A named motion of a known length. The engine does not sample poses: a clip only gives the
/// states that play it their duration and whether they wrap around, which is all the animator's
/// timing, exit times and cross-fades need. Override controllers swap clips by their name.
///
/// Asset file: `{"type": "AnimationClip", "name": "Idle", "length": 1.0, "loop": true}`; a clip
/// loaded from a file without a "name" takes the file name's stem.
class AnimationClip final : public Object {
    ENGINE_OBJECT(AnimationClip, Object)

public:
    AnimationClip() = default;
    AnimationClip(const std::string& clipName, float lengthSeconds, bool looping);

    /// Duration in seconds (0 or less counts as one second when a state plays the clip).
    [[nodiscard]] float GetLength() const { return length; }
    void SetLength(float seconds) { length = seconds; }
    /// Whether a state playing the clip wraps around at its end instead of holding the last pose.
    [[nodiscard]] bool IsLooping() const { return loop; }
    void SetLooping(bool value) { loop = value; }

    void VisitFields(FieldVisitor& visit) override;

private:
    float length = 1.0f;
    bool loop = false;
};

}  // namespace Engine
