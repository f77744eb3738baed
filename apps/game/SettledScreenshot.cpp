/*
 * Waits at the end of each frame for a named object to stop changing, then asks the window for a
 * picture and quits once it is saved. Each frame the object's visible state is boiled down to one
 * hash and compared with the previous one; enough equal frames in a row trigger the request.
 * Install has to be called for this to begin, and the subscription lasts until the object is
 * destroyed.
 */
#include "apps/game/SettledScreenshot.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/present/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// FNV-1a over what an object shows: only equality from one frame to the next matters.
class Look {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    }
    // Hashes the exact bits, without a tolerance, so even a tiny movement counts as a change.
    void Add(float value) {
        char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        Add(std::string_view(bytes, sizeof value));
    }
    void Add(const Engine::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    [[nodiscard]] std::uint64_t Get() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

// Empties and refills the caller's buffer; the returned reference is that same buffer and lives
// only as long as it does.
template <class T>
const std::vector<T*>& ActiveInTree(const Engine::GameObject& root, std::vector<T*>& buffer) {
    buffer.clear();
    root.GetComponentsInChildren(buffer);
    return buffer;
}

// The hash depends on order, so the kinds of component must be visited in the same sequence every
// frame. Anything shown that is not added here can still be changing when the picture is taken.
std::uint64_t LookOf(const Engine::GameObject& root) {
    Look look;
    look.Add(root.GetTransform().GetPosition());
    std::vector<Engine::RectTransform*> rects;
    for (const Engine::RectTransform* rect : ActiveInTree(root, rects)) {
        const Engine::Rect r = rect->GetScreenRect();
        look.Add(r.x);
        look.Add(r.y);
        look.Add(r.width);
        look.Add(r.height);
    }
    std::vector<Engine::CanvasGroup*> groups;
    for (const Engine::CanvasGroup* group : ActiveInTree(root, groups)) look.Add(group->GetAlpha());
    std::vector<Engine::Graphic*> graphics;
    for (const Engine::Graphic* graphic : ActiveInTree(root, graphics)) {
        const Engine::Color& c = graphic->GetColor();
        look.Add(c.r);
        look.Add(c.g);
        look.Add(c.b);
        look.Add(c.a);
    }
    std::vector<Engine::Image*> images;
    for (const Engine::Image* image : ActiveInTree(root, images)) look.Add(image->GetFillAmount());
    std::vector<Engine::Text*> texts;
    for (const Engine::Text* text : ActiveInTree(root, texts)) look.Add(text->GetText());
    std::vector<Engine::Slider*> sliders;
    for (const Engine::Slider* slider : ActiveInTree(root, sliders)) look.Add(slider->GetValue());
    return look.Get();
}

}  // namespace

// The window is kept by reference and must outlive this object.
SettledScreenshot::SettledScreenshot(Engine::Window& window, std::string objectName, std::string path)
    : window(window), objectName(std::move(objectName)), path(std::move(path)) {}

SettledScreenshot::~SettledScreenshot() {
    // The callback holds `this`, so it must be gone before the object is. A token of 0 means
    // Install never subscribed.
    if (frameToken != 0) Engine::EngineSystems::FrameEnded().Unsubscribe(frameToken);
}

void SettledScreenshot::Install() {
    // A second call does nothing, which keeps Step from running twice a frame and counting double.
    if (frameToken != 0) return;
    frameToken = Engine::EngineSystems::FrameEnded().Subscribe([this] { Step(); });
}

bool SettledScreenshot::IsTaken() const {
    // False until Step has made its request, whatever the window reports.
    return requested && window.IsScreenshotTaken();
}

void SettledScreenshot::Step() {
    if (requested) {
        if (window.IsScreenshotTaken()) Engine::Application::Quit();
        return;
    }
    const Engine::Transform* object = watched.Get();
    if (!object || !object->GetGameObject().IsActiveInHierarchy()) {
        unchangedFrames = 0;
        Engine::GameObject* found = Engine::SceneManager::Find(objectName);
        watched = found ? Engine::Handle<Engine::Transform>(&found->GetTransform())
                        : Engine::Handle<Engine::Transform>();
        // The first look is only a baseline; comparing starts in the next frame.
        if (found) lastLook = LookOf(*found);
        return;
    }
    const std::uint64_t look = LookOf(object->GetGameObject());
    if (look != lastLook) {
        lastLook = look;
        unchangedFrames = 0;
        return;
    }
    // With 12 settle frames, an object found at the end of frame 100 that stays the same is
    // compared in frames 101 to 112, and the request goes out at the end of 112.
    if (++unchangedFrames < kSettleFrames) return;
    // The next frame is drawn as this one ended; once it is saved the run stops.
    window.RequestScreenshot(path, Engine::Time::GetFrameCount() + 1);
    requested = true;
}
