#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"

namespace Engine {

class RectTransform;
class Selectable;

/// The keys the UI and the joystick listen to.
enum class Key : std::uint8_t { W, A, S, D, Up, Down, Left, Right, Space, Enter, Escape, Count };

/// The single entry for pointer and keyboard input into the UI: the window feeds it from SDL
/// events, headless tests and the autoplay bot call it directly. Calls take effect at once
/// (handlers run inside the call), on the thread of the current world.
///
/// Positions are screen pixels with the origin at the bottom-left corner and y up, the space of
/// `RectTransform::GetScreenRect` (in a headless run the screen is the 540 × 960 default, where a
/// canvas at its reference resolution has one unit per pixel). A press goes to what
/// `UILayout::HitTest` finds there; that element keeps the pointer (drags and the release go to
/// it) until the release, even when the pointer leaves it.
class UIInput final {
public:
    static constexpr int kMaxPointers = 10;

    /// Pointer ids outside [0, kMaxPointers) are ignored. A second press of a pointer that is
    /// already down is treated as a release first.
    static void PointerDown(Vector2 screenPosition, int pointerId = 0);
    static void PointerMove(Vector2 screenPosition, int pointerId = 0);
    static void PointerUp(Vector2 screenPosition, int pointerId = 0);
    /// Press and release at one point.
    static void Tap(Vector2 screenPosition, int pointerId = 0);
    /// Press and release at the centre of `rect` on screen.
    static void Tap(const RectTransform& rect, int pointerId = 0);

    /// The mouse wheel over `screenPosition`: `notches` (positive: down the list) scroll the
    /// scroll view the point is in, if any.
    static void Scroll(Vector2 screenPosition, float notches);

    static void KeyDown(Key key);
    static void KeyUp(Key key);
    [[nodiscard]] static bool IsKeyHeld(Key key);

    [[nodiscard]] static bool IsPointerDown(int pointerId = 0);
    /// The selectable holding the pointer, or null.
    [[nodiscard]] static Selectable* GetPointerTarget(int pointerId = 0);
    /// The selectable a press at `screenPosition` would reach now, or null.
    [[nodiscard]] static Selectable* FindTarget(Vector2 screenPosition);
    /// True when a press at `screenPosition` would land on the UI (reacting or not), so the
    /// game should not also treat it as a press into the world.
    [[nodiscard]] static bool IsOverUI(Vector2 screenPosition);

    /// Takes any pointer held by `selectable` away from it (it was disabled or made
    /// non-interactable).
    static void Release(Selectable& selectable);
    /// Releases every pointer (without clicks) and every key. Done on each scene unload, so a test
    /// or a level starts with no input held.
    static void Reset();
};

}  // namespace Engine
