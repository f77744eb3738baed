#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {

/// Fingers on a touch screen, as the device reports them: a finger id the device chooses and a
/// position as a fraction of the window, x to the right and y down from the top-left corner
/// (what SDL's finger events carry). Each finger held down is one `UIInput` pointer of its own,
/// so a thumb on the stick and another finger on a button act at the same time.
///
/// Pointer 0 is the mouse's; fingers take the lowest free pointer from 1 on, for as long as they
/// touch. Fingers beyond the pointers there are are ignored until one lifts.
class TouchInput final {
public:
    static constexpr int kFirstPointer = 1;

    static void FingerDown(std::int64_t fingerId, Vector2 fraction);
    static void FingerMove(std::int64_t fingerId, Vector2 fraction);
    static void FingerUp(std::int64_t fingerId, Vector2 fraction);
    /// The pointer a finger touching now uses, or -1.
    [[nodiscard]] static int PointerOf(std::int64_t fingerId);
    /// Forgets every finger (`UIInput::Reset` does this when it releases the pointers).
    static void Reset();

    /// A window fraction (x right, y down) as a screen point (pixels, origin bottom-left, y up).
    [[nodiscard]] static Vector2 ToScreen(Vector2 fraction);
};

/// One step of a scripted touch: at frame `frame`, finger `finger` touches `position` (window
/// fractions from the top-left: it comes down there, or moves there when it already touches),
/// or lifts.
struct TouchStep {
    enum class Kind : std::uint8_t { Touch, Lift };
    int finger = 1;
    std::int64_t frame = 1;
    Kind kind = Kind::Touch;
    Vector2 position;
};

/// Touches played into `TouchInput` at given frames, as a test or a scripted run of the game
/// drives a phone's screen without one: `--touch` of the game, written `FINGER@FRAME:X,Y` (the
/// finger comes down there, or moves there when it already touches) and `FINGER@FRAME:up`.
class TouchScript final {
public:
    /// Reads one step; false with `error` saying what was expected.
    [[nodiscard]] static bool Parse(std::string_view text, TouchStep& out, std::string& error);
    /// Plays `steps` at the end of their frames from now on (`Time::GetFrameCount()`), in the
    /// order given for steps of one frame. A step whose finger is not down moves nothing.
    static void Install(std::vector<TouchStep> steps);
    /// Stops playing what `Install` was given.
    static void Uninstall();
};

}  // namespace Engine
