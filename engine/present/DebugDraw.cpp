#include "engine/present/DebugDraw.h"

#include <algorithm>

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {

class DebugDrawSystem final : public EngineSystem {
public:
    [[nodiscard]] int Order() const override { return 1100; }
    [[nodiscard]] const char* DisplayName() const override { return "debug drawing"; }
    void EndOfFrame() override { DebugDraw::EndFrame(); }
};

// A world's lines. Made with its first line, which joins the frame's end to the frame loop.
struct LineStore {
    LineStore() {
        lines.reserve(DebugDraw::kMaxLines);
        lastFrame.reserve(DebugDraw::kMaxLines);
        EngineSystems::Add(&system);
        SceneManager::SceneUnloaded().Subscribe([](const Scene&) { DebugDraw::Clear(); });
    }

    std::vector<DebugLine> lines;
    std::vector<DebugLine> lastFrame;
    std::size_t dropped = 0;
    DebugDrawSystem system;
};

LineStore& Store() {
    return World::Current().Get<LineStore>();
}

}  // namespace

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color, float duration) {
    LineStore& store = Store();
    if (store.lines.size() >= kMaxLines) {
        ++store.dropped;
        return;
    }
    DebugLine line;
    line.from = from;
    line.to = to;
    line.color = color;
    line.frameOnly = !(duration > 0.0f);
    line.endTime = Time::GetTime() + (line.frameOnly ? 0.0f : duration);
    store.lines.push_back(line);
}

void DebugDraw::Ray(const Vector3& origin, const Vector3& direction, const Color& color, float duration) {
    Line(origin, origin + direction, color, duration);
}

const std::vector<DebugLine>& DebugDraw::GetLines() {
    return Store().lines;
}
const std::vector<DebugLine>& DebugDraw::GetLastFrameLines() {
    return Store().lastFrame;
}
std::size_t DebugDraw::GetDroppedCount() {
    return Store().dropped;
}

void DebugDraw::EndFrame() {
    LineStore& store = Store();
    store.lastFrame.assign(store.lines.begin(), store.lines.end());
    // The next frame starts one frame time later (headless runs use a fixed one); a line whose
    // end falls before that start would otherwise be shown for one frame too many.
    const float nextFrameTime = Time::GetTime() + Time::GetDeltaTime();
    store.lines.erase(std::remove_if(store.lines.begin(), store.lines.end(),
                                     [&](const DebugLine& line) {
                                         return line.frameOnly || line.endTime <= nextFrameTime;
                                     }),
                      store.lines.end());
}

void DebugDraw::Clear() {
    LineStore& store = Store();
    store.lines.clear();
    store.lastFrame.clear();
    store.dropped = 0;
}

}  // namespace Engine
