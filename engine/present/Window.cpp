/*
 * Opens an SDL window with its renderer, draws the game into it and feeds its input back to the
 * engine. Open brings up video, window, renderer, text and picture support in that order, then
 * joins the engine systems; Close undoes whatever part of that was reached. From then on the
 * window draws in AfterLateUpdate and drains the event queue in EndOfFrame, where a quit event
 * becomes RequestQuit. Drawing and mouse input share the pixel size kept in Screen, which Render
 * and resize events refresh. A screenshot request is only stored, then served by a later Render,
 * or during Close for kLastFrame.
 */
#include "engine/present/Window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/present/DebugAgent.h"
#include "engine/present/TopDownCamera.h"
#include "engine/present/internal/Painter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TouchInput.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISystem.h"

namespace Engine {
namespace {

// Unique in the process, whichever world opens the window.
std::uint64_t NextWindowId() {
    // Counting starts from 1, and the atomic increment gives different ids even to windows opened
    // on different threads.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Keys are matched by scancode, the position on the keyboard rather than the printed letter, so
// the movement keys keep their shape on other layouts: on a French keyboard the key printed Z
// gives Key::W. On false, `key` is left as it was, so callers test the result before using it.
bool MapKey(SDL_Scancode code, Key& key) {
    switch (code) {
        case SDL_SCANCODE_W:
            key = Key::W;
            return true;
        case SDL_SCANCODE_A:
            key = Key::A;
            return true;
        case SDL_SCANCODE_S:
            key = Key::S;
            return true;
        case SDL_SCANCODE_D:
            key = Key::D;
            return true;
        case SDL_SCANCODE_UP:
            key = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            key = Key::Down;
            return true;
        case SDL_SCANCODE_LEFT:
            key = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            key = Key::Right;
            return true;
        case SDL_SCANCODE_SPACE:
            key = Key::Space;
            return true;
        case SDL_SCANCODE_RETURN:
            key = Key::Enter;
            return true;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a phone's back button
            key = Key::Escape;
            return true;
        default:
            return false;
    }
}

// How far from an agent (world units, on the ground) a right click still picks it: a character's
// disc and a little more, so a moving agent is easy to hit.
constexpr float kPickRadius = 1.2f;

}  // namespace

// A non-null `renderer` is what counts as open. The three Started flags record which libraries
// came up, so Close shuts down just those, even after an Open that stopped halfway.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Present::Painter> painter;
    WindowOptions options;
    bool videoStarted = false;
    bool ttfStarted = false;
    bool imageStarted = false;
    std::string screenshotPath;
    // A frame above 0 is served by the first Render whose frame count has reached it; 0 is
    // kLastFrame, which waits until Close sets `closing`.
    std::int64_t screenshotFrame = 0;
    bool screenshotPending = false;
    bool screenshotTaken = false;
    bool closing = false;
    std::vector<const char*> hintsSet;
    std::chrono::steady_clock::time_point nextFrame{};
    // The picked debug agent's label: remade only when the agent (or its name) changes.
    RenderCacheSlot agentLabelSlot;
    std::string agentLabel;
    std::uint32_t agentLabelVersion = 0;

    // The size is asked of the renderer in pixels, not of the window in points, so drawing,
    // screenshots and UI layout share one unit.
    void SyncScreenSize() {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Screen::SetSize(w, h);
    }

    // Window coordinates (points, y down) to screen pixels (y up); they differ on high-density
    // displays, where the renderer has more pixels than the window has points.
    Vector2 ToScreen(int x, int y) const {
        // With a window of 540x960 points on a renderer of 1080x1920 pixels both scales are 2, so
        // a click at (10, 20) becomes (20, 1880). The floor of 1 point keeps the division defined
        // when the window reports a zero size.
        int pointsW = 1;
        int pointsH = 1;
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        const float sx = static_cast<float>(Screen::GetWidth()) / static_cast<float>(std::max(pointsW, 1));
        const float sy = static_cast<float>(Screen::GetHeight()) / static_cast<float>(std::max(pointsH, 1));
        return {static_cast<float>(x) * sx,
                static_cast<float>(Screen::GetHeight()) - static_cast<float>(y) * sy};
    }

    void Render() {
        // AfterLateUpdate calls this without checking IsOpen, so the guard has to be here.
        if (!renderer) return;
        SyncScreenSize();
        painter->BeginFrame(Time::GetFrameCount(), Screen::GetWidth(), Screen::GetHeight());
        const TopDownCamera* camera = TopDownCamera::GetMain();
        const TopDownView view = TopDownCamera::GetMainView();
        painter->Clear(camera ? camera->GetBackgroundColor() : Color{0.13f, 0.14f, 0.17f, 1.0f});
        const auto& elements = UISystem::Get().GetFrameElements();
        // From here on each step paints over the one before: level, flash, off-screen markers, UI,
        // then the debug agent.
        Present::DrawWorld(*painter, view, elements);
        if (camera) {
            // A hard hit tints the level, under the HUD.
            if (const Color flash = camera->GetScreenFlash(); flash.a > 0.0f) {
                painter->FillRect(SDL_FRect{0.0f, 0.0f, static_cast<float>(Screen::GetWidth()),
                                            static_cast<float>(Screen::GetHeight())},
                                  flash);
            }
        }
        Present::DrawOffscreenMarkers(*painter, view, TopDownCamera::GetMainFrameRect());
        Present::DrawScreenUI(*painter, elements);
        DrawDebugAgent(view);
        // Comparing with >= means a request for frame 120 is still met when the next draw happens
        // at frame 121. The pixels must be read before SDL_RenderPresent, because SDL leaves the
        // back buffer's contents undefined after presenting.
        const bool frameReached = screenshotFrame > 0 && Time::GetFrameCount() >= screenshotFrame;
        if (screenshotPending && (frameReached || closing)) SaveScreenshot();
        SDL_RenderPresent(renderer);
        painter->EndFrame();
        Pace();
    }

    // Rings the picked agent in the level and names it at the top left, over everything, so the
    // developer knows whose sight and queries the debug lines show.
    void DrawDebugAgent(const TopDownView& view) {
        const GameObject* agent = DebugAgent::Get();
        if (!agent) return;
        const float scale = static_cast<float>(std::min(Screen::GetWidth(), Screen::GetHeight())) / 540.0f;
        const Vector2 at = painter->ToPixels(view.WorldToScreen(agent->GetTransform().GetPosition()));
        // The ring's radius follows the zoom while its thickness follows the screen size: at 32
        // pixels per unit and a scale of 1 it runs from 24 to 26.5 pixels.
        painter->FillRing(at, 0.75f * view.pixelsPerUnit, 0.75f * view.pixelsPerUnit + 2.5f * scale,
                          Color{1.0f, 0.9f, 0.2f, 0.9f});
        constexpr std::string_view kPrefix = "Agent: ";
        const std::string_view shown(agentLabel);
        // Comparing the part after the prefix avoids building a string every frame. The label
        // starts empty, fails the prefix test and so gets written; after that the version rises
        // only when the name differs from the one shown.
        if (!shown.starts_with(kPrefix) || shown.substr(kPrefix.size()) != agent->GetName()) {
            agentLabel.assign(kPrefix);
            agentLabel += agent->GetName();
            ++agentLabelVersion;
        }
        const int size = static_cast<int>(std::round(15.0f * scale));
        const Present::CachedTexture* text =
            painter->TextTexture(agentLabelSlot, agentLabelVersion, agentLabel, Text::kDefaultFont, size, 0,
                                 TextAlignment::UpperLeft);
        // Without a texture for the label the agent still has its ring, drawn above.
        if (!text) return;
        // Below where a game's top bar usually sits, clear of the joystick at the bottom.
        const float margin = 8.0f * scale;
        const SDL_FRect box{margin, 96.0f * scale, static_cast<float>(text->width) + 2.0f * margin,
                            static_cast<float>(text->height) + margin};
        painter->FillRect(box, Color{0.0f, 0.0f, 0.0f, 0.6f});
        painter->DrawText(*text, SDL_FRect{box.x + margin, box.y + margin * 0.5f, box.w, box.h},
                          TextAlignment::UpperLeft, Color{1.0f, 0.9f, 0.2f, 1.0f});
    }

    // Frames are held to a schedule rather than given a fixed sleep, so time spent drawing comes
    // out of the wait. At a limit of 50 the period is 20 ms: with `nextFrame` at 100 and the draw
    // done at 107, it moves to 120 and the thread sleeps 13 ms. A draw done at 135 is more than a
    // period late, so the schedule restarts from there at 155 instead of rushing out frames to
    // catch up.
    void Pace() {
        if (options.frameRateLimit <= 0) return;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / options.frameRateLimit));
        const auto now = std::chrono::steady_clock::now();
        // A zero time point means no frame has been paced yet, so the schedule starts now.
        if (nextFrame.time_since_epoch().count() == 0 || now - nextFrame > period) nextFrame = now;
        nextFrame += period;
        if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
    }

    void SaveScreenshot() {
        // Cleared before any step can fail, so a request gets one attempt: a failure is neither
        // retried on the next frame nor reported again by Close.
        screenshotPending = false;
        const int w = Screen::GetWidth();
        const int h = Screen::GetHeight();
        // Render has just synchronised Screen, so the surface has the size of the renderer's
        // output, which the read below copies whole. The surface and the read must name the same
        // pixel format.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            Debug::LogError(fmt::format("Screenshot failed: {}", SDL_GetError()));
            return;
        }
        std::error_code ignored;
        const std::filesystem::path target(screenshotPath);
        // A folder that cannot be created is not reported here; it shows up as a failed
        // IMG_SavePNG below.
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                 surface->pitch) != 0) {
            Debug::LogError(fmt::format("Screenshot failed: {}", SDL_GetError()));
        } else if (IMG_SavePNG(surface, screenshotPath.c_str()) != 0) {
            Debug::LogError(
                fmt::format("Screenshot '{}' could not be written: {}", screenshotPath, IMG_GetError()));
        } else {
            screenshotTaken = true;
            Debug::LogSummary(
                fmt::format("Screenshot of frame {} saved to {}", Time::GetFrameCount(), screenshotPath));
        }
        SDL_FreeSurface(surface);
    }
};

Window::Window() : impl(std::make_unique<Impl>()) {}

Window::~Window() {
    Close();
}

bool Window::IsOpen() const {
    return impl->renderer != nullptr;
}

bool Window::Open(const WindowOptions& options) {
    // A window that is already open keeps its settings, and the options passed now are ignored.
    if (IsOpen()) return true;
    Impl& s = *impl;
    s.options = options;
    // Hints have to be in place before SDL looks at them: the video driver when video starts, the
    // render driver when the renderer is created. The names are string literals, so the stored
    // pointers stay valid until Close resets the hints.
    auto hint = [&s](const char* name, const char* value) {
        SDL_SetHint(name, value);
        s.hintsSet.push_back(name);
    };
    if (!options.videoDriver.empty()) hint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    if (!options.renderDriver.empty()) hint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
    // Software rendering draws straight into the window's own pixels; without this SDL would
    // first try to back that surface with a GPU texture, loading the GL drivers for nothing.
    if (options.renderDriver == "software") hint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Copied at once, since the second attempt can overwrite SDL's error text. That attempt is
        // made only when no driver was asked for; a driver named in the options that fails makes
        // Open fail.
        const std::string firstError = SDL_GetError();
        bool recovered = false;
        if (options.videoDriver.empty()) {
            // No display at all: draw off screen, so screenshots and the UI still work.
            hint(SDL_HINT_VIDEODRIVER, "offscreen");
            recovered = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!recovered) {
            Debug::LogError(fmt::format("The window could not be opened: {}", firstError));
            Close();
            return false;
        }
        Debug::LogWarning(fmt::format("No display ({}); drawing off screen", firstError));
    }
    s.videoStarted = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (!s.window) {
        Debug::LogError(fmt::format("The window could not be opened: {}", SDL_GetError()));
        Close();
        return false;
    }
    // Index -1 lets SDL pick a renderer itself, taking the render driver hint set above into
    // account.
    s.renderer = SDL_CreateRenderer(s.window, -1, options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!s.renderer) {
        Debug::LogError(fmt::format("The window has no renderer: {}", SDL_GetError()));
        Close();
        return false;
    }
    // From here on a failure only warns, because the window can still open without text or
    // pictures.
    if (TTF_Init() != 0) {
        Debug::LogWarning(fmt::format("Text will not be drawn: {}", TTF_GetError()));
    } else {
        s.ttfStarted = true;
    }
    // IMG_Init returns a mask of the formats it has ready, so the PNG bit itself is tested.
    s.imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!s.imageStarted) Debug::LogWarning(fmt::format("Pictures will not be drawn: {}", IMG_GetError()));
    s.painter = std::make_unique<Present::Painter>(s.renderer, NextWindowId());
    s.SyncScreenSize();
    UISystem::Install();
    // Joined last, once the painter exists, because Render uses the painter whenever there is a
    // renderer.
    EngineSystems::Add(this);
    return true;
}

// This is also the cleanup for the failing steps of Open, so it copes with parts that were never
// created. Pointers and flags are reset along the way, so a second call finds nothing to destroy
// and Open can run again.
void Window::Close() {
    Impl& s = *impl;
    // `closing` makes Render take the kLastFrame picture, which must happen while the renderer
    // still exists. SaveScreenshot clears the pending flag, so the warning below is left for
    // requests that were never attempted, such as frame 500 when the window closes at frame 300.
    if (s.screenshotPending && s.screenshotFrame == kLastFrame && s.renderer) {
        s.closing = true;
        RenderNow();
        s.closing = false;
    }
    if (s.screenshotPending) {
        Debug::LogWarning(fmt::format("Screenshot of frame {} was not taken: the window closed at frame {}",
                                      s.screenshotFrame, Time::GetFrameCount()));
        s.screenshotPending = false;
    }
    EngineSystems::Remove(this);
    s.painter.reset();  // textures and fonts go before the renderer and the libraries
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.ttfStarted) TTF_Quit();
    s.ttfStarted = false;
    if (s.imageStarted) IMG_Quit();
    s.imageStarted = false;
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoStarted = false;
    // Hints are process-wide: a later window must not inherit this one's drivers.
    for (const char* hint : s.hintsSet) SDL_ResetHint(hint);
    s.hintsSet.clear();
}

// The queue is drained even after a quit event, so events behind it are still delivered before
// false is returned. Without an open window the result is true, since nobody asked to quit.
bool Window::PumpEvents() {
    if (!IsOpen()) return true;
    Impl& s = *impl;
    bool keepRunning = true;
    SDL_Event event;
    const auto focus = [](bool focused) {
        if (!focused) {
            // Keys released while another window had the focus never reach us.
            for (int k = 0; k < static_cast<int>(Key::Count); ++k) UIInput::KeyUp(static_cast<Key>(k));
        }
        EngineSystems::FocusChanged().Raise(focused);
    };
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_APP_TERMINATING:
                // The system ends the app: what it does at a quit must happen now.
                focus(false);
                keepRunning = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // A phone may end a background app without another word, so this is the last sure
                // moment to pause and save. SDL only blocks the app after this event was read.
                focus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                focus(true);
                break;
            case SDL_WINDOWEVENT:
                // Updated at once, so mouse events later in the same queue are scaled with the new
                // size.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) s.SyncScreenSize();
                // Minimising can bring both events, so FocusChanged listeners may hear false twice
                // in a row.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    focus(false);
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
                break;
            // SDL also turns touches into mouse events; the fingers come on their own below.
            case SDL_MOUSEBUTTONDOWN:
                // Without this check a touch would reach the game twice, once as a pointer and
                // once as a finger.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                if (event.button.button == SDL_BUTTON_LEFT)
                    UIInput::PointerDown(s.ToScreen(event.button.x, event.button.y));
                // The left button is the player's; the right one picks the agent the debug views show.
                if (event.button.button == SDL_BUTTON_RIGHT) {
                    const Vector3 ground = TopDownCamera::GetMainView().ScreenToWorld(
                        s.ToScreen(event.button.x, event.button.y));
                    (void)DebugAgent::PickNearest(ground, kPickRadius);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                if (event.button.button == SDL_BUTTON_LEFT)
                    UIInput::PointerUp(s.ToScreen(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                UIInput::PointerMove(s.ToScreen(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                // The cursor position tells UIInput where the scroll happens. A flipped direction
                // reverses the reported sign, so the factor reverses too: one notch up arrives as
                // 1 normally or as -1 when flipped, and `notches` is -1 either way.
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                // Wheel up (positive y) moves a list back towards its top.
                const float notches = static_cast<float>(event.wheel.y) *
                                      (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1.0f : -1.0f);
                UIInput::Scroll(s.ToScreen(x, y), notches);
                break;
            }
            case SDL_FINGERDOWN:
                // SDL gives finger positions as fractions of the window, normally 0 to 1, not as
                // points, so they are passed on without ToScreen.
                TouchInput::FingerDown(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
                break;
            case SDL_FINGERMOTION:
                TouchInput::FingerMove(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
                break;
            case SDL_FINGERUP:
                TouchInput::FingerUp(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
                break;
            case SDL_KEYDOWN: {
                // Tab steps through the debug agents, backwards with Shift, and is not passed to
                // UIInput. A held key sends repeats; the tests here and below keep one press to
                // one action.
                if (event.key.keysym.scancode == SDL_SCANCODE_TAB && !event.key.repeat) {
                    (void)DebugAgent::Cycle((event.key.keysym.mod & KMOD_SHIFT) != 0 ? -1 : 1);
                    break;
                }
                Key key{};
                if (!event.key.repeat && MapKey(event.key.keysym.scancode, key)) UIInput::KeyDown(key);
                break;
            }
            case SDL_KEYUP: {
                Key key{};
                if (MapKey(event.key.keysym.scancode, key)) UIInput::KeyUp(key);
                break;
            }
            default:
                break;
        }
    }
    return keepRunning;
}

void Window::Resize(int width, int height) {
    if (!IsOpen()) return;
    // Screen is not touched here; it changes when the size event or the next Render reads the
    // renderer's output.
    SDL_SetWindowSize(impl->window, std::max(width, 1), std::max(height, 1));
}

void Window::RequestScreenshot(std::string path, std::int64_t frame) {
    impl->screenshotPath = std::move(path);
    impl->screenshotFrame = frame;
    impl->screenshotPending = true;
    // IsScreenshotTaken must answer for this request, not for an earlier one that succeeded.
    impl->screenshotTaken = false;
}

bool Window::IsScreenshotTaken() const {
    return impl->screenshotTaken;
}

void Window::RenderNow() {
    if (!IsOpen()) return;
    // Outside the frame loop the UI may not have been laid out for the current state, so that is
    // done before Render reads the elements. Render also paces itself, so with a frame limit this
    // call can sleep.
    UISystem::Get().LayoutNow();
    impl->Render();
}

void Window::AfterLateUpdate(float deltaTime) {
    (void)deltaTime;
    // Unlike RenderNow this does no layout of its own and draws the elements the UI system already
    // holds.
    impl->Render();
}

void Window::EndOfFrame() {
    // Events are read after the frame was drawn, so their input shows in the next frame at the
    // earliest.
    if (!PumpEvents()) EngineSystems::RequestQuit();
}

}  // namespace Engine
