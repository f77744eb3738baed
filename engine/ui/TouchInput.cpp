/*
 * Turns device finger events into UIInput pointer calls and can play scripted fingers through the
 * same path. A finger gets a pointer slot when it comes down, keeps it through its moves and gives
 * it back when it lifts, with positions converted to screen pixels on the way. Scripts are parsed
 * into steps, installed, and then played from the frame-ended event by calling the same finger
 * functions a device would. Slots and script both live in the current world, so each world has its
 * own.
 */
#include "engine/ui/TouchInput.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIInput.h"

namespace Engine {
namespace {

// The id means something only while down is true, as a free slot holds id 0, which a real finger
// may have too.
struct Finger {
    bool down = false;
    std::int64_t id = 0;
};

// The current world's fingers. Slot i is pointer i; slot 0, the mouse's, is never handed to a
// finger.
struct FingerSlots {
    std::array<Finger, UIInput::kMaxPointers> fingers{};
};

std::array<Finger, UIInput::kMaxPointers>& Fingers() {
    return World::Current().Get<FingerSlots>().fingers;
}

}  // namespace

// Flips y as well as scaling: on a 540 by 960 screen the fraction (0.25, 0.25) becomes (135, 720).
Vector2 TouchInput::ToScreen(Vector2 fraction) {
    return {fraction.x * static_cast<float>(Screen::GetWidth()),
            (1.0f - fraction.y) * static_cast<float>(Screen::GetHeight())};
}

// Searches the slots for a finger that is down. Without the down check, finger id 0 would match
// the first free slot.
int TouchInput::PointerOf(std::int64_t fingerId) {
    auto& fingers = Fingers();
    for (int i = kFirstPointer; i < UIInput::kMaxPointers; ++i) {
        if (fingers[i].down && fingers[i].id == fingerId) return i;
    }
    return -1;
}

// A finger reported down twice keeps its pointer, and UIInput::PointerDown then ends the earlier
// press before starting the new one.
void TouchInput::FingerDown(std::int64_t fingerId, Vector2 fraction) {
    int pointer = PointerOf(fingerId);
    if (pointer < 0) {
        auto& fingers = Fingers();
        // Stops at the first free slot, so with pointers 1 and 3 taken a new finger gets 2.
        for (int i = kFirstPointer; i < UIInput::kMaxPointers && pointer < 0; ++i) {
            if (!fingers[i].down) pointer = i;
        }
        if (pointer < 0) return;  // more fingers than pointers
        fingers[pointer] = Finger{true, fingerId};
    }
    UIInput::PointerDown(ToScreen(fraction), pointer);
}

void TouchInput::FingerMove(std::int64_t fingerId, Vector2 fraction) {
    const int pointer = PointerOf(fingerId);
    // A finger that was given no pointer when it came down is ignored here and in FingerUp.
    if (pointer >= 0) UIInput::PointerMove(ToScreen(fraction), pointer);
}

void TouchInput::FingerUp(std::int64_t fingerId, Vector2 fraction) {
    const int pointer = PointerOf(fingerId);
    if (pointer < 0) return;
    // The slot is freed before the release goes out, since handlers run inside PointerUp and may
    // ask PointerOf about this finger.
    Fingers()[pointer] = Finger{};
    UIInput::PointerUp(ToScreen(fraction), pointer);
}

// Sends no releases itself; it only empties the slots.
void TouchInput::Reset() {
    Fingers().fill(Finger{});
}

// ---- scripted touches -------------------------------------------------------------------------

namespace {

struct Script {
    std::vector<TouchStep> steps;
    // Zero means not subscribed; Uninstall relies on this.
    EventToken token = 0;
    // Where each scripted finger last was, so a lift happens where the finger is.
    std::array<Vector2, 64> last{};
};

// The current world's script.
Script& CurrentScript() {
    return World::Current().Get<Script>();
}

// Accepts the text only when all of it is one number, so "0.5x" and an empty text fail. from_chars
// also reads "nan" and "inf"; the finite check matters because NaN would slip through the caller's
// range comparisons.
bool ParseFloat(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The integer counterpart of ParseFloat: trailing characters, spaces, a leading plus sign and
// values too large for T all fail.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Goes through the whole list each frame, so steps need not be sorted by frame, and those of one
// frame run in list order.
void PlayFrame() {
    Script& script = CurrentScript();
    const std::int64_t frame = Time::GetFrameCount();
    for (const TouchStep& step : script.steps) {
        if (step.frame != frame) continue;
        const std::int64_t id = step.finger;
        // The remainder keeps the index inside the array. Parsed fingers, 1 to 63, each have an
        // entry of their own; a step built in code for finger 69 would share entry 5.
        Vector2& last = script.last[static_cast<std::size_t>(step.finger) % script.last.size()];
        switch (step.kind) {
            case TouchStep::Kind::Touch:
                if (TouchInput::PointerOf(id) < 0) {
                    TouchInput::FingerDown(id, step.position);
                } else {
                    TouchInput::FingerMove(id, step.position);
                }
                last = step.position;
                break;
            case TouchStep::Kind::Lift:
                // A lift step carries no position, so the finger's last touch supplies it.
                TouchInput::FingerUp(id, last);
                break;
        }
    }
}

}  // namespace

// Writes out only on success and error only on failure. In "3@10:0.5,0.25" the '@' is at 1 and the
// ':' at 4, which gives finger 3, frame 10 and the position (0.5, 0.25).
bool TouchScript::Parse(std::string_view text, TouchStep& out, std::string& error) {
    const std::string expected =
        "expects FINGER@FRAME:X,Y or FINGER@FRAME:up (X and Y fractions of the window from its "
        "top-left corner, FINGER 1 to 63, FRAME at least 1), not '" +
        std::string(text) + "'";
    const auto at = text.find('@');
    // Searching from the '@' on guarantees that the colon comes after it, so the length of the
    // frame text below cannot go negative.
    const auto colon = text.find(':', at == std::string_view::npos ? 0 : at);
    if (at == std::string_view::npos || colon == std::string_view::npos) {
        error = expected;
        return false;
    }
    TouchStep step;
    if (!ParseWhole(text.substr(0, at), step.finger) || step.finger < 1 || step.finger > 63 ||
        !ParseWhole(text.substr(at + 1, colon - at - 1), step.frame) || step.frame < 1) {
        error = expected;
        return false;
    }
    const std::string_view where = text.substr(colon + 1);
    if (where == "up") {
        step.kind = TouchStep::Kind::Lift;
    } else {
        const auto comma = where.find(',');
        // Splits at the first comma; a second one, as in "0.5,0.2,1", stays in the Y text and
        // makes ParseFloat fail.
        if (comma == std::string_view::npos || !ParseFloat(where.substr(0, comma), step.position.x) ||
            !ParseFloat(where.substr(comma + 1), step.position.y) || step.position.x < 0.0f ||
            step.position.x > 1.0f || step.position.y < 0.0f || step.position.y > 1.0f) {
            error = expected;
            return false;
        }
        step.kind = TouchStep::Kind::Touch;
    }
    out = step;
    return true;
}

// Replaces any script already installed. Frames are matched exactly, so a step for a frame already
// past is not caught up.
void TouchScript::Install(std::vector<TouchStep> steps) {
    Uninstall();
    if (steps.empty()) return;
    Script& script = CurrentScript();
    script.steps = std::move(steps);
    script.token = EngineSystems::FrameEnded().Subscribe([] { PlayFrame(); });
}

void TouchScript::Uninstall() {
    Script& script = CurrentScript();
    // Has to come before the script is cleared, which drops the token.
    if (script.token != 0) EngineSystems::FrameEnded().Unsubscribe(script.token);
    script = Script{};
}

}  // namespace Engine
