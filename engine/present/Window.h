#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"

namespace Engine {

/// How the game window is opened.
struct WindowOptions {
    std::string title = "Shooter";
    /// Pixels; the game is a portrait phone game.
    int width = 540;
    int height = 960;
    bool resizable = true;
    /// Wait for the display's refresh when presenting.
    bool vsync = true;
    /// Frames per second the window never exceeds (also when vsync is unavailable, as with the
    /// software renderer); 0 leaves the pace to vsync alone.
    int frameRateLimit = 60;
    /// Keep the window off the desktop (it still renders, and screenshots work).
    bool hidden = false;
    /// SDL video driver to use ("offscreen" needs no display); empty lets SDL choose, which under
    /// no display at all falls back to "offscreen" here.
    std::string videoDriver;
    /// SDL render driver ("software" gives the same pixels on every machine); empty lets SDL choose.
    std::string renderDriver;
};

/// The game's window: it draws the level from above and the UI over it after every frame's
/// late update, turns mouse and keyboard events into `UIInput` calls, follows resizes (the UI
/// re-lays itself out through `Screen`) and takes screenshots. Headless runs never create one.
///
/// While open the window is an engine system: the frame loop calls it to draw, and at the end of
/// every frame it reads the pending events (a close request makes `EngineSystems::RequestQuit` happen).
/// SDL types stay inside the implementation.
class Window final : public EngineSystem {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window; false (after logging why) when SDL cannot give one.
    [[nodiscard]] bool Open(const WindowOptions& options = {});
    /// Closes it; a screenshot still pending is reported as not taken. Safe to call when closed.
    void Close();
    [[nodiscard]] bool IsOpen() const;

    /// Asks for a new size in window points (as the user dragging the border would); the screen
    /// size, and with it the UI layout, follows once the window system reports the change.
    void Resize(int width, int height);
    /// Handles the pending events; false when the user asked to quit.
    bool PumpEvents();
    /// Saves a PNG of the frame whose number (`Time::GetFrameCount()`) is `frame` to `path`
    /// (folders are created); `kLastFrame` saves what the window shows when it closes (it draws
    /// once more then). One request at a time; a new one replaces the pending one.
    void RequestScreenshot(std::string path, std::int64_t frame);
    /// True once the requested screenshot was written.
    [[nodiscard]] bool IsScreenshotTaken() const;
    /// Draws the current state now (outside the frame loop: tests, a first frame while loading).
    void RenderNow();

    static constexpr std::int64_t kLastFrame = 0;

    /// After every other system's late-update work.
    static constexpr int kOrder = 1000;
    [[nodiscard]] int Order() const override { return kOrder; }
    [[nodiscard]] const char* DisplayName() const override { return "presentation"; }
    void AfterLateUpdate(float deltaTime) override;
    void EndOfFrame() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
